#pragma once
// An object-to-world matrix split into what collider shapes need: unit axes and the scale along each. Shear from
// non-uniformly scaled, rotated parents is dropped (shapes stay boxes, spheres and capsules).
#include <glm/glm.hpp>

namespace engine {

struct ColliderPose {
  glm::mat3 axes{1.f};   // unit columns
  glm::vec3 scale{1.f};  // absolute, per local axis
  glm::vec3 origin{0.f};
  glm::mat3 linear{1.f};    // rotation and scale as given
  bool degenerate = false;  // some scale is zero: the shape is empty

  explicit ColliderPose(const glm::mat4& m);
  glm::vec3 Point(glm::vec3 local) const { return origin + linear * local; }
};

}  // namespace engine
