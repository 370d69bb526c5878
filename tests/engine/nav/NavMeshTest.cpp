#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTestStage.h"
#include "support/WorldTest.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;

class NavMeshSample : public WorldTest {};

TEST_F(NavMeshSample, FindsTheNearestPointWithinTheDistance) {
  // Room interior from 1 to 9 (x) and 1 to 7 (z); with r = 0.5 the mesh spans 1.5..8.5 and 1.5..6.5 at height 0.
  const auto rows = navtest::RoomRows(10, 8);
  navtest::MakeStage(*world, navtest::Pointers(rows)).BuildNavMesh();
  struct Case {
    glm::vec3 at;
    float reach;
    bool found;
    glm::vec3 expected;
    float distance;
  };
  const Case cases[] = {
      {{5.f, 0.f, 4.f}, 0.2f, true, {5.f, 0.f, 4.f}, 0.f},       // on the mesh
      {{1.35f, 0.f, 4.f}, 0.2f, true, {1.5f, 0.f, 4.f}, 0.15f},  // in the wall's clearance, near enough
      {{1.25f, 0.f, 4.f}, 0.2f, false, {}, 0.f},                 // too far into it
      {{5.f, 0.3f, 4.f}, 0.2f, false, {}, 0.f},                  // above the floor: the distance is 3-D
      {{5.f, 0.3f, 4.f}, 0.5f, true, {5.f, 0.f, 4.f}, 0.3f},
      {{20.f, 0.f, 4.f}, 10.f, false, {}, 0.f},  // far outside
      {{20.f, 0.f, 4.f}, 12.f, true, {8.5f, 0.f, 4.f}, 11.5f},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.at, c.reach, hit), c.found)
        << c.at.x << ", " << c.at.y << " within " << c.reach;
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 1e-5f);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
  }
}

TEST_F(NavMeshSample, FindsNothingWithoutAMesh) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 100.f, hit));
  EXPECT_FALSE(hit.hit);
}

TEST(NavMeshSampleNoWorld, FindsNothingWithoutAWorld) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0.f, 0.f, 0.f}, 100.f, hit));
}

}  // namespace
