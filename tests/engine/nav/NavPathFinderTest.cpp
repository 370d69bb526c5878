#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavTestMaps.h"

namespace {

using engine::NavMeshBuilder;
using engine::NavMeshData;
using engine::NavPathFinder;

struct MapCase {
  const char* name;
  navtest::TestMap (*make)(std::uint64_t);
  std::uint64_t seed;
};
// Shown by the test runner instead of the bytes of the case.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

navtest::TestMap Rooms(std::uint64_t seed) { return navtest::RoomsMap(seed); }
navtest::TestMap Field(std::uint64_t seed) { return navtest::ObstacleField(seed, 24.f, 18); }

class NavPathFinderOptimality : public ::testing::TestWithParam<MapCase> {};

// Every path is a chain of straight moves that stay on the mesh, and exactly as long as the shortest path found by
// brute force over the wall corners.
TEST_P(NavPathFinderOptimality, MatchesBruteForceShortestPaths) {
  navtest::TestMap map = GetParam().make(GetParam().seed);
  map.input.settings.agentRadius = 0.4f;
  NavMeshData mesh = NavMeshBuilder().Build(map.input);
  ASSERT_FALSE(mesh.empty());
  const navtest::ReferencePaths reference(mesh);
  navtest::Rng rng(GetParam().seed + 100);
  NavPathFinder finder;
  std::vector<glm::dvec2> corners;
  int connected = 0;
  for (int q = 0; q < 50; ++q) {
    const engine::NavPoint a = navtest::RandomPoint(mesh, rng), b = navtest::RandomPoint(mesh, rng);
    const double expected = reference.Shortest(a.p, b.p);
    const bool found = finder.FindPath(mesh, a.p, a.poly, b.p, b.poly, corners);
    ASSERT_EQ(found, expected >= 0.0) << "query " << q;
    if (!found) continue;
    ++connected;
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(corners.front(), a.p);
    EXPECT_EQ(corners.back(), b.p);
    for (size_t i = 1; i < corners.size(); ++i)
      ASSERT_TRUE(reference.Visible(corners[i - 1], corners[i])) << "query " << q << " leg " << i;
    EXPECT_NEAR(navtest::PathLength(corners), expected, 1e-6 * (1.0 + expected)) << "query " << q;
  }
  EXPECT_GT(connected, 35);
}

INSTANTIATE_TEST_SUITE_P(Maps, NavPathFinderOptimality,
                         ::testing::Values(MapCase{"rooms1", Rooms, 1}, MapCase{"rooms2", Rooms, 2},
                                           MapCase{"field1", Field, 1}, MapCase{"field2", Field, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NavPathFinder, SeparateRoomsHaveNoPath) {
  navtest::TestMap map = navtest::FromRows({
      "#########",
      "#...#...#",
      "#...#...#",
      "#########",
  });
  map.input.settings.agentRadius = 0.3f;
  const NavMeshData mesh = NavMeshBuilder().Build(map.input);
  const glm::dvec2 a(2.0, 2.0), b(6.0, 2.0);
  std::vector<glm::dvec2> corners{{1.0, 1.0}};
  NavPathFinder finder;
  EXPECT_FALSE(finder.FindPath(mesh, a, mesh.Locate(a), b, mesh.Locate(b), corners));
  EXPECT_TRUE(corners.empty());
}

TEST(NavPathFinder, BendsOnlyAtWallCornersAroundAPillar) {
  navtest::TestMap map = navtest::FromRows({
      "#######",
      "#.....#",
      "#.....#",
      "#..#..#",
      "#.....#",
      "#.....#",
      "#######",
  });
  map.input.settings.agentRadius = 0.25f;
  const NavMeshData mesh = NavMeshBuilder().Build(map.input);
  // Straight through the pillar's column: the path bends round one side of it, at the corners of its clearance
  // (a polygon drawn round the circle of the agent radius, so within 2% of that radius).
  const glm::dvec2 a(3.5, 1.5), b(3.5, 5.5);
  std::vector<glm::dvec2> corners;
  NavPathFinder finder;
  ASSERT_TRUE(finder.FindPath(mesh, a, mesh.Locate(a), b, mesh.Locate(b), corners));
  ASSERT_GE(corners.size(), 3u);
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const glm::dvec2 c = corners[i];
    const double dx = std::max({3.0 - c.x, c.x - 4.0, 0.0}), dz = std::max({3.0 - c.y, c.y - 4.0, 0.0});
    const double clearance = std::hypot(dx, dz);
    EXPECT_GE(clearance, 0.25 - 1e-6) << "corner " << i;
    EXPECT_LE(clearance, 0.25 * 1.02) << "corner " << i;
  }
  const double straight = 4.0;
  EXPECT_GT(navtest::PathLength(corners), straight);
  EXPECT_LT(navtest::PathLength(corners), straight + 0.5);
}

}  // namespace
