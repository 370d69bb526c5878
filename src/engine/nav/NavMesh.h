#pragma once
// The navigation queries gameplay calls as statics. They read the navigation of World::Current(), so each world (and
// each test) has its own meshes.
#include <glm/vec3.hpp>

#include "engine/nav/NavMeshHit.h"

namespace engine {

class NavMesh {
 public:
  // The nearest point of any built navigation mesh (all areas) whose distance from `point` is at most `maxDistance`.
  // Fills `hit` and returns true when there is one; false (and an empty hit) otherwise, or when no world exists.
  static bool SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit);
};

}  // namespace engine
