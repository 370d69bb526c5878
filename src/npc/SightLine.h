#pragma once
// The line of sight of an NPC's view area: one ray from the NPC's feet toward the point one unit above the other
// object's feet, against the view's environment layers. What the ray meets first decides what the NPC sees: a
// collider tagged "Enemy" is a body, one tagged "AttackTag" is the exposed impostor, anything else (a wall) hides
// the target. Called from the view area's physics-step trigger reports.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {
class PhysicsWorld;
}

enum class SightResult { Nothing, Blocked, Body, Impostor };

class SightLine {
 public:
  static constexpr float kMaxDistance = 100.f;
  static constexpr const char* kBodyTag = "Enemy";
  static constexpr const char* kImpostorTag = "AttackTag";

  // The ray's direction from `eye` toward `target`: (dx, 1, dz), normalised.
  static glm::vec3 Direction(glm::vec3 eye, glm::vec3 target);
  static SightResult Cast(const engine::PhysicsWorld& physics, glm::vec3 eye, glm::vec3 target, std::uint32_t enviMask,
                          engine::RaycastHit& hit);
};
