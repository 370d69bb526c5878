/*
 * Stores triangle geometry with its bounds, and gives each constructed mesh an id that stays fixed
 * while its geometry may be replaced. The built-in shapes are made together on first use and
 * shared from then on.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cassert>

#include "engine/render/MeshFactory.h"

namespace engine {

namespace {
// Atomic, so meshes constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), id_(nextMeshId++), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  assert(indices_.size() % 3 == 0);
  for (const MeshVertex& v : vertices_) bounds_.Encapsulate(v.position);
}

void Mesh::ReplaceGeometry(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
  assert(indices.size() % 3 == 0);
  vertices_ = vertices;
  indices_ = indices;
  // Starts afresh so the old vertices no longer count towards the bounds.
  bounds_ = Bounds{};
  for (const MeshVertex& v : vertices_) bounds_.Encapsulate(v.position);
  // The id stays the same, so this counter is what tells a holder of a copy that the geometry
  // changed.
  ++version_;
}

const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveMesh kind) {
  // Immutable shared data, not game state, so one set serves every world (thread-safe static initialisation).
  static const std::array<std::shared_ptr<const Mesh>, kPrimitiveMeshCount> meshes = [] {
    std::array<std::shared_ptr<const Mesh>, kPrimitiveMeshCount> all;
    // Slot i holds kind i, so the enumerators must run from 0 to kPrimitiveMeshCount - 1 without
    // gaps.
    for (int i = 0; i < kPrimitiveMeshCount; ++i)
      all[static_cast<size_t>(i)] = MeshFactory::Build(static_cast<PrimitiveMesh>(i));
    return all;
  }();
  return meshes[static_cast<size_t>(kind)];
}

std::string_view PrimitiveMeshName(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Box:
      return "Box";
    case PrimitiveMesh::Sphere:
      return "Sphere";
    case PrimitiveMesh::Capsule:
      return "Capsule";
    case PrimitiveMesh::Cylinder:
      return "Cylinder";
    case PrimitiveMesh::Cone:
      return "Cone";
    case PrimitiveMesh::Plane:
      return "Plane";
    case PrimitiveMesh::Quad:
      return "Quad";
    case PrimitiveMesh::Disc:
      return "Disc";
  }
  // Reached only for a value outside the listed kinds.
  return "Box";
}

// Searches through PrimitiveMeshName, so both directions share one set of names. The match is
// exact: "box" finds nothing.
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
  for (int i = 0; i < kPrimitiveMeshCount; ++i)
    if (PrimitiveMeshName(static_cast<PrimitiveMesh>(i)) == name) return static_cast<PrimitiveMesh>(i);
  return std::nullopt;
}

}  // namespace engine
