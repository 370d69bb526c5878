#pragma once
// What a ray cast reports about the nearest collider it hit. The pointers are valid until that collider is destroyed
// (at the end of the frame at the earliest); keep a Handle to hold on longer.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object (its tag tells what was hit)
  glm::vec3 point{0.f};              // world space
  float distance = 0.f;              // from the ray's origin, world units
};

}  // namespace engine
