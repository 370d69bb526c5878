#pragma once
// A mesh whose geometry code replaces from frame to frame (a shape that follows the world around it, such as a fan
// cut off where it meets walls). It keeps its id, so renderers that share it draw the new geometry at once and a
// backend refreshes its copy in place (by version()) instead of uploading a new mesh each time.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class DynamicMesh final : public Mesh {
 public:
  explicit DynamicMesh(std::string name) : Mesh(std::move(name), {}, {}) {}

  // Replaces the whole geometry; triangles wind as for any mesh. Empty vectors draw nothing.
  void Set(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    ReplaceGeometry(vertices, indices);
  }
};

}  // namespace engine
