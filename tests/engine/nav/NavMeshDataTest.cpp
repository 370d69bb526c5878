#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshData.h"

namespace {

using engine::NavMeshData;
using engine::NavPoint;

// Two unit squares side by side on one floor, and a third square on a raised floor 0.5 away (not connected).
NavMeshData ThreeSquares() {
  NavMeshData mesh;
  const int a = mesh.AddVertex({0, 0}), b = mesh.AddVertex({1, 0}), c = mesh.AddVertex({2, 0});
  const int d = mesh.AddVertex({0, 1}), e = mesh.AddVertex({1, 1}), f = mesh.AddVertex({2, 1});
  mesh.AddPoly({a, b, e, d}, 0.f);
  mesh.AddPoly({b, c, f, e}, 0.f);
  const int g = mesh.AddVertex({2.5, 0}), h = mesh.AddVertex({3.5, 0}), i = mesh.AddVertex({3.5, 1}),
            j = mesh.AddVertex({2.5, 1});
  mesh.AddPoly({g, h, i, j}, 1.f);
  mesh.Finish();
  return mesh;
}

TEST(NavMeshData, FinishJoinsSharedEdgesAndFindsConnectedParts) {
  const NavMeshData mesh = ThreeSquares();
  EXPECT_EQ(mesh.edgeNeighbour(mesh.poly(0).firstEdge + 1), 1);  // b -> e
  EXPECT_EQ(mesh.edgeNeighbour(mesh.poly(1).firstEdge + 3), 0);  // e -> b
  EXPECT_EQ(mesh.poly(0).degree, 1);
  EXPECT_EQ(mesh.poly(0).component, mesh.poly(1).component);
  EXPECT_NE(mesh.poly(0).component, mesh.poly(2).component);
  EXPECT_EQ(mesh.Locate({1.0, 0.5}), 0);  // on the shared edge: the lower index
  EXPECT_EQ(mesh.Locate({1.5, 0.5}), 1);
  EXPECT_EQ(mesh.Locate({2.25, 0.5}), -1);
}

TEST(NavMeshData, NearestPointWithinADistance) {
  const NavMeshData mesh = ThreeSquares();
  struct Case {
    glm::vec3 at;
    float reach;
    int component;  // -1: any
    bool found;
    glm::dvec2 expected;
    float distance;
  };
  const Case cases[] = {
      {{0.5f, 0.f, 0.5f}, 0.1f, -1, true, {0.5, 0.5}, 0.f},     // on the mesh
      {{0.5f, 0.3f, 0.5f}, 0.2f, -1, false, {}, 0.f},           // above it, further than the reach
      {{0.5f, 0.3f, 0.5f}, 0.4f, -1, true, {0.5, 0.5}, 0.3f},   // heights count
      {{-0.1f, 0.f, 0.5f}, 0.2f, -1, true, {0.0, 0.5}, 0.1f},   // off the edge: projected
      {{2.2f, 0.f, 0.5f}, 0.5f, -1, true, {2.0, 0.5}, 0.2f},    // the raised square is further in 3-D
      {{2.45f, 1.f, 0.5f}, 0.5f, -1, true, {2.5, 0.5}, 0.05f},  // at its height it is nearer
      {{2.45f, 1.f, 0.5f}, 5.f, 0, true, {2.0, 0.5}, std::sqrt(0.45f * 0.45f + 1.f)},  // limited to part 0
      {{5.f, 0.f, 5.f}, 1.f, -1, false, {}, 0.f},
  };
  for (const Case& c : cases) {
    NavPoint out;
    float distance = -1.f;
    const int component = c.component < 0 ? -1 : mesh.poly(c.component).component;
    ASSERT_EQ(mesh.Nearest(c.at, c.reach, component, out, &distance), c.found)
        << c.at.x << ", " << c.at.y << ", " << c.at.z;
    if (!c.found) continue;
    EXPECT_NEAR(out.p.x, c.expected.x, 1e-6);
    EXPECT_NEAR(out.p.y, c.expected.y, 1e-6);
    EXPECT_NEAR(distance, c.distance, 1e-5);
    EXPECT_TRUE(mesh.Contains(out.poly, out.p));
  }
}

TEST(NavMeshData, MovingSlidesAlongWallsAndNeverLeavesTheMesh) {
  const NavMeshData mesh = ThreeSquares();
  struct Case {
    glm::dvec2 from, to, expected;
    int poly;
  };
  const Case cases[] = {
      {{0.5, 0.5}, {1.5, 0.6}, {1.5, 0.6}, 1},  // across the shared edge
      {{0.5, 0.9}, {0.8, 1.3}, {0.8, 1.0}, 0},  // into the top wall: slides along it
      {{1.8, 0.5}, {2.6, 0.5}, {2.0, 0.5}, 1},  // towards the other part: stops at the wall, no tunnelling
      {{1.9, 0.9}, {2.3, 1.4}, {2.0, 1.0}, 1},  // into a corner: stops in it
  };
  for (const Case& c : cases) {
    const NavPoint end = mesh.MoveAlongSurface({c.from, mesh.Locate(c.from)}, c.to);
    EXPECT_NEAR(end.p.x, c.expected.x, 1e-9) << "to " << c.to.x << ", " << c.to.y;
    EXPECT_NEAR(end.p.y, c.expected.y, 1e-9) << "to " << c.to.x << ", " << c.to.y;
    EXPECT_EQ(end.poly, c.poly);
  }
}

}  // namespace
