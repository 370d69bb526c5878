// Our paths against the reference library's on the same generated maps: never more than 2% longer.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavTestMaps.h"
#include "yardsticks/nav/DetourOracle.h"

namespace {

// rooms picks the map generator, seed drives both the map and the query points, and radius
// replaces the agent radius the map came with.
struct OracleCase {
  const char* name;
  bool rooms;
  std::uint64_t seed;
  float radius;
};
// Shown by the test runner instead of the bytes of the case.
void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

class NavPathOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(NavPathOracle, NoPathLongerThanTheReferencePlusTwoPercent) {
  const OracleCase& c = GetParam();
  navtest::TestMap map = c.rooms ? navtest::RoomsMap(c.seed) : navtest::ObstacleField(c.seed, 60.f, 50);
  // Must come before both builds, so that the two meshes keep the same distance from walls.
  map.input.settings.agentRadius = c.radius;
  const engine::NavMeshData mesh = engine::NavMeshBuilder().Build(map.input);
  const navtest::DetourOracle oracle(map.input);
  ASSERT_TRUE(oracle.ok());
  ASSERT_FALSE(mesh.empty());

  navtest::Rng rng(c.seed * 31 + 7);
  engine::NavPathFinder finder;
  std::vector<glm::dvec2> corners;
  int compared = 0;
  double worst = 0.0;
  for (int q = 0; q < 300; ++q) {
    const engine::NavPoint a = navtest::RandomPoint(mesh, rng), b = navtest::RandomPoint(mesh, rng);
    // Only points both meshes hold (their edges differ by the reference's voxel rounding).
    glm::vec3 da, db;
    const dtPolyRef ra = oracle.Locate(static_cast<float>(a.p.x), static_cast<float>(a.p.y), 0.05f, da);
    const dtPolyRef rb = oracle.Locate(static_cast<float>(b.p.x), static_cast<float>(b.p.y), 0.05f, db);
    // Locate() also succeeds for a point just outside the reference mesh, by moving it to the
    // edge. A shift over 0.001 drops the pair, since the two paths would then have different ends.
    // Our points are 2D, so p.y is compared with z.
    if (!ra || !rb || std::hypot(da.x - a.p.x, da.z - a.p.y) > 1e-3 || std::hypot(db.x - b.p.x, db.z - b.p.y) > 1e-3)
      continue;
    const float reference = oracle.PathLength(da, ra, db, rb);
    // Drops pairs the reference cannot join (-1) and coincident ends (0), which would make the
    // ratio below divide by zero.
    if (reference <= 0.f) continue;
    ASSERT_TRUE(finder.FindPath(mesh, a.p, a.poly, b.p, b.poly, corners)) << "query " << q;
    const double ours = navtest::PathLength(corners);
    ++compared;
    worst = std::max(worst, ours / reference);
    // One-sided: for a reference of 50 ours may reach 51, and a shorter path passes.
    EXPECT_LE(ours, reference * 1.02) << "query " << q << " from (" << a.p.x << ", " << a.p.y << ") to (" << b.p.x
                                      << ", " << b.p.y << ")";
  }
  // Keeps the test from passing on nothing: over half of the 300 pairs must survive the skips.
  EXPECT_GT(compared, 150);
  RecordProperty("worst_ratio", std::to_string(worst));
}

// The radii are whole multiples of the oracle's default 0.05 cell (8, 10 and 6 cells), so its
// rounding up adds nothing.
INSTANTIATE_TEST_SUITE_P(Maps, NavPathOracle,
                         ::testing::Values(OracleCase{"rooms1", true, 1, 0.4f}, OracleCase{"rooms2", true, 2, 0.5f},
                                           OracleCase{"rooms3", true, 3, 0.3f}, OracleCase{"rooms4", true, 4, 0.4f},
                                           OracleCase{"field1", false, 1, 0.4f}, OracleCase{"field2", false, 2, 0.5f},
                                           OracleCase{"field3", false, 3, 0.3f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
