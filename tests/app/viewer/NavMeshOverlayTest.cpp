/*
 * Checks the meshes that draw a navigation mesh on screen, first as plain geometry and then
 * through the component that shows them. The fill is compared with the area of the source
 * polygons, worked out separately here, so a gap, an overlap or a flipped triangle shows up. Edges
 * are counted on a tiny hand-made mesh, where shared and outline edges are easy to tell apart. The
 * component test then shows two meshes in turn and expects the same renderers to take the new one.
 */
#include "app/viewer/NavMeshOverlay.h"

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

namespace {

// Area of the mesh's triangles seen from above, and whether every one faces up.
double UpwardArea(const engine::Mesh& mesh, bool& allUp) {
  double area = 0.0;
  allUp = true;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // The y part of the cross product is twice the triangle's area seen from above, positive when
    // it faces up: edges (0, 0, 1) and (1, 0, 0) give 1, an area of 0.5.
    const float up = glm::cross(b - a, c - a).y;
    // The small tolerance keeps a sliver with almost no area from counting as face down through
    // rounding.
    if (up < -1e-6f) allUp = false;
    area += 0.5 * std::abs(up);
  }
  return area;
}

// Adds the shoelace formula over each polygon's edges, without using any triangles. The sign is
// dropped only at the end, so all polygons must wind the same way or their areas would cancel.
double PolygonArea(const engine::NavMeshData& mesh) {
  double area = 0.0;
  for (int i = 0; i < mesh.polyCount(); ++i) {
    const auto& poly = mesh.poly(i);
    int e = poly.firstEdge;
    for (int k = 0; k < poly.edgeCount; ++k, e = mesh.nextEdge(e)) {
      const glm::dvec2 a = mesh.vertex(mesh.edgeVertex(e)), b = mesh.vertex(mesh.edgeEnd(e));
      area += 0.5 * (a.x * b.y - b.x * a.y);
    }
  }
  return std::abs(area);
}

// A 12 by 8 room with a box in the middle, so the walkable floor has a hole and cannot be one
// convex polygon. The step at height 0.2 gives the fill a second level to follow.
engine::NavMeshData RoomWithPillar() {
  engine::NavBuildInput input;
  input.AddFloor(-6.f, -4.f, 6.f, 4.f, 0.f);
  input.AddFloor(6.f, -1.f, 10.f, 1.f, 0.2f);  // a raised doorway step
  input.AddObstacle({-1.f, 0.f, -1.f}, {1.f, 2.f, 1.f});
  return engine::NavMeshBuilder().Build(input);
}

TEST(NavMeshOverlayMeshes, FillCoversEveryPolygonWithItsTriangles) {
  const engine::NavMeshData nav = RoomWithPillar();
  ASSERT_GT(nav.polyCount(), 2);
  auto fill = NavMeshOverlay::BuildFillMesh(nav, 0.05f);
  EXPECT_EQ(fill->triangleCount(), NavMeshOverlay::TriangleCount(nav));
  bool up = false;
  EXPECT_NEAR(UpwardArea(*fill, up), PolygonArea(nav), 1e-3);
  EXPECT_TRUE(up) << "triangles must face the camera above";
  // Each polygon sits at its own floor height plus the lift.
  EXPECT_NEAR(fill->bounds().min.y, 0.05f, 1e-5f);
  // The step's height plus the lift: 0.2 + 0.05.
  EXPECT_NEAR(fill->bounds().max.y, 0.25f, 1e-5f);
}

TEST(NavMeshOverlayMeshes, EdgesSplitIntoSharedLinesAndTheOutline) {
  // Two unit squares side by side: one shared edge, six outline edges.
  engine::NavMeshData nav;
  const int v0 = nav.AddVertex({0, 0}), v1 = nav.AddVertex({1, 0}), v2 = nav.AddVertex({2, 0});
  const int v3 = nav.AddVertex({2, 1}), v4 = nav.AddVertex({1, 1}), v5 = nav.AddVertex({0, 1});
  nav.AddPoly({v0, v1, v4, v5}, 0.f);
  nav.AddPoly({v1, v2, v3, v4}, 0.f);
  nav.Finish();
  // A polygon with n corners splits into n - 2 triangles, so two squares give 2 + 2.
  EXPECT_EQ(NavMeshOverlay::TriangleCount(nav), 4);
  // Each edge is drawn as a strip of two triangles. The shared edge belongs to both squares but is
  // drawn once, giving 2; the six outline edges give 12.
  EXPECT_EQ(NavMeshOverlay::BuildEdgeMesh(nav, false, 0.1f, 0.f)->triangleCount(), 2);
  EXPECT_EQ(NavMeshOverlay::BuildEdgeMesh(nav, true, 0.1f, 0.f)->triangleCount(), 12);
}

class NavMeshOverlayTest : public WorldTest {};

TEST_F(NavMeshOverlayTest, ShowDrawsTheMeshSemiTransparentAndReplacesItOnTheNextShow) {
  NavMeshOverlay& overlay = Make("Overlay").AddComponent<NavMeshOverlay>();
  auto nav = std::make_shared<const engine::NavMeshData>(RoomWithPillar());
  overlay.Show(nav);
  auto renderers = overlay.gameObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 3u);
  ASSERT_TRUE(renderers[0]->mesh);
  // The first renderer holds the fill; the tests rely on that order.
  EXPECT_EQ(renderers[0]->mesh->triangleCount(), NavMeshOverlay::TriangleCount(*nav));
  for (auto* r : renderers) {
    EXPECT_LT(r->color.a, 1.f);
    EXPECT_TRUE(r->unlit);
  }

  // An empty mesh must clear what was drawn before: the renderers stay, but the fill drops to no
  // triangles.
  overlay.Show(std::make_shared<const engine::NavMeshData>());
  renderers = overlay.gameObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 3u) << "the same renderers are reused";
  EXPECT_EQ(renderers[0]->mesh->triangleCount(), 0);
}

}  // namespace
