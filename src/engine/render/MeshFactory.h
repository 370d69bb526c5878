#pragma once
// Builds triangle meshes in code: the built-in shapes (see PrimitiveMesh for sizes) with a chosen level of detail.
// Pure functions on the CPU; Mesh::Primitive keeps one shared copy of each default shape.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
 public:
  // The default-detail shape of the given kind.
  static std::shared_ptr<const Mesh> Build(PrimitiveMesh kind);

  static std::shared_ptr<const Mesh> Box();
  // Longitude segments around y, latitude rings from pole to pole.
  static std::shared_ptr<const Mesh> Sphere(int segments = 20, int rings = 12);
  // Radius 0.5, total height 2 (hemispheres included), `capRings` latitude rings per hemisphere.
  static std::shared_ptr<const Mesh> Capsule(int segments = 20, int capRings = 5);
  static std::shared_ptr<const Mesh> Cylinder(int segments = 20);
  static std::shared_ptr<const Mesh> Cone(int segments = 20);
  static std::shared_ptr<const Mesh> Plane();
  static std::shared_ptr<const Mesh> Quad();
  static std::shared_ptr<const Mesh> Disc(int segments = 32);
};

}  // namespace engine
