#pragma once
// An axis-aligned box in some space (a mesh's own space or the world). Used for camera culling and shadow blobs.
// Empty until the first point is added.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  bool empty = true;

  static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return {lo, hi, false}; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }

  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  bool Contains(glm::vec3 point) const;
  // The box around this box after `matrix` (an affine transform).
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
