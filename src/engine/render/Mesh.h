#pragma once
// Triangle geometry on the CPU: positions, normals and texture coordinates with an index list. Immutable once built
// and shared by every renderer that draws it; backends upload it once, keyed by id(), and again whenever version()
// moves on (only a DynamicMesh changes its geometry). Triangles wind
// counter-clockwise around their outward normal (cross(b - a, c - a) points out of the surface).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec2 uv{0.f};
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // The shared instance of a built-in shape (built on first use; lives for the whole run).
  static const std::shared_ptr<const Mesh>& Primitive(PrimitiveMesh kind);

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }  // unique within the run
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }    // in the mesh's own space
  std::uint64_t version() const { return version_; }  // rises each time the geometry is replaced

 protected:
  // Copies new geometry in (keeping the storage it already has) and recomputes the bounds.
  void ReplaceGeometry(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);

 private:
  std::string name_;
  std::uint64_t id_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
