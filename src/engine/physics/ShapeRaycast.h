#pragma once
// Ray against one world shape: the distance along a unit direction to where the ray enters it. A ray that starts
// inside a shape does not hit it (the caster's own colliders never block its view).
#include <glm/glm.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

class ShapeRaycast {
 public:
  // `direction` is unit length; hits farther than maxDistance do not count.
  static bool Cast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance);

 private:
  static bool Sphere(glm::vec3 center, float radius, glm::vec3 origin, glm::vec3 direction, float& distance);
  static bool Capsule(const WorldShape& s, glm::vec3 origin, glm::vec3 direction, float& distance);
  static bool Box(const WorldShape& s, glm::vec3 origin, glm::vec3 direction, float& distance);
};

}  // namespace engine
