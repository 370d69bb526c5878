#pragma once
// Shows a navigation mesh over the stage: its polygons as a semi-transparent fill just above their floor, the edges
// between polygons as thin light lines and the mesh's outline (where agents meet walls) as bold lines. Lives on its
// own object below the viewer; the viewer toggles it by activating that object. Meshes are built on the CPU once per
// Show (a map reload), never per frame.
#include <memory>

#include <glm/glm.hpp>

#include "engine/nav/NavMeshData.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshRenderer;
}

class NavMeshOverlay : public engine::ComponentT<NavMeshOverlay> {
 public:
  glm::vec4 fillColor{0.15f, 0.75f, 1.f, 0.38f};
  glm::vec4 edgeColor{0.8f, 0.95f, 1.f, 0.55f};
  glm::vec4 borderColor{0.05f, 0.45f, 0.95f, 0.95f};
  float lift = 0.04f;       // world units above the polygon's floor, so the fill does not fight with the floor
  float edgeWidth = 0.05f;  // world units
  float borderWidth = 0.12f;

  // Replaces what is shown (an empty mesh shows nothing).
  void Show(std::shared_ptr<const engine::NavMeshData> mesh);
  const std::shared_ptr<const engine::NavMeshData>& shown() const { return data_; }
  // The fill mesh now shown (nullptr before the first Show).
  const std::shared_ptr<const engine::Mesh>& fillMesh() const { return fill_; }

  // The triangles of a mesh's polygons: each convex polygon as a fan of (vertex count - 2) triangles, facing up.
  static int TriangleCount(const engine::NavMeshData& mesh);
  static std::shared_ptr<const engine::Mesh> BuildFillMesh(const engine::NavMeshData& mesh, float lift);
  // A flat strip `width` wide along every edge shared by two polygons (`outline` false) or along every edge without a
  // neighbour (`outline` true), at each polygon's height plus `lift`.
  static std::shared_ptr<const engine::Mesh> BuildEdgeMesh(const engine::NavMeshData& mesh, bool outline, float width,
                                                           float lift);

 private:
  engine::MeshRenderer& Layer(engine::Handle<engine::MeshRenderer>& slot, const char* name, glm::vec4 color);

  std::shared_ptr<const engine::NavMeshData> data_;
  std::shared_ptr<const engine::Mesh> fill_;
  engine::Handle<engine::MeshRenderer> fillRenderer_, edgeRenderer_, borderRenderer_;
};
