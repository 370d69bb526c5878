#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/UniformGrid.h"
#include "engine/util/Random.h"

using engine::Aabb;
using engine::UniformGrid;

namespace {

// The grid must find exactly what a brute-force scan finds, however entries move, grow or leave.
TEST(UniformGridTest, QueriesMatchBruteForceWhileEntriesMoveAndLeave) {
  UniformGrid grid(2.f, 64);
  engine::Random random(7);
  std::vector<Aabb> boxes(200);
  std::vector<bool> present(200, false);
  auto randomBox = [&] {
    glm::vec3 c(random.Range(-30.f, 30.f), random.Range(-3.f, 3.f), random.Range(-30.f, 30.f));
    // Mostly small, some huge (a floor), which the grid keeps aside.
    glm::vec3 half = random.Range(0.f, 1.f) < 0.05f
                         ? glm::vec3(40.f, 0.5f, 40.f)
                         : glm::vec3(random.Range(0.1f, 2.f), random.Range(0.1f, 2.f), random.Range(0.1f, 2.f));
    return Aabb{c - half, c + half};
  };
  std::vector<int> found, expected;
  for (int round = 0; round < 300; ++round) {
    int id = random.Range(0, 200);
    if (present[static_cast<size_t>(id)] && random.Range(0.f, 1.f) < 0.2f) {
      grid.Remove(id);
      present[static_cast<size_t>(id)] = false;
    } else {
      boxes[static_cast<size_t>(id)] = randomBox();
      grid.Set(id, boxes[static_cast<size_t>(id)]);
      present[static_cast<size_t>(id)] = true;
    }
    Aabb query = randomBox();
    grid.Query(query, found);
    expected.clear();
    for (int i = 0; i < 200; ++i)
      if (present[static_cast<size_t>(i)] && boxes[static_cast<size_t>(i)].Overlaps(query)) expected.push_back(i);
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

TEST(UniformGridTest, TraverseStopsPastTheVisitorsLimitAndVisitsEachIdOnce) {
  UniformGrid grid(1.f, 64);
  for (int i = 0; i < 20; ++i) grid.Set(i, {{float(i) * 2.f, -0.5f, -0.5f}, {float(i) * 2.f + 1.5f, 0.5f, 0.5f}});
  std::vector<int> seen;
  grid.Traverse({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 100.f, [&](int id, float& limit) {
    seen.push_back(id);
    if (id == 3) limit = 7.f;  // a hit at x = 6
  });
  // Ids up to the one spanning x = 6 are visited, none after it.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
