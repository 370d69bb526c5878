/*
 * Casts one ray and sorts what it meets first by tag.
 */
#include "npc/SightLine.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

glm::vec3 SightLine::Direction(glm::vec3 eye, glm::vec3 target) {
  // The fixed height of 1 keeps the vector from being zero, so it can be normalised even when both
  // stand on the same spot.
  return glm::normalize(glm::vec3(target.x - eye.x, 1.f, target.z - eye.z));
}

SightResult SightLine::Cast(const engine::PhysicsWorld& physics, glm::vec3 eye, glm::vec3 target,
                            std::uint32_t enviMask, engine::RaycastHit& hit) {
  if (!physics.Raycast(eye, Direction(eye, target), kMaxDistance, enviMask, hit) || !hit.gameObject)
    return SightResult::Nothing;
  if (hit.gameObject->CompareTag(kBodyTag)) return SightResult::Body;
  if (hit.gameObject->CompareTag(kImpostorTag)) return SightResult::Impostor;
  return SightResult::Blocked;
}
