#pragma once
// A half-line in world space: an origin and a unit direction. Made by cameras from screen points; physics ray casts
// take the same type.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
