/*
 * Forwards a static query to the current world's NavigationSystem, if it has one.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

namespace engine {

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit) {
  // Cleared first, so the early returns leave no stale hit.
  hit = NavMeshHit{};
  World* world = World::CurrentOrNull();
  if (!world) return false;
  const NavigationSystem* nav = world->findSystem<NavigationSystem>();
  return nav && nav->SamplePosition(point, maxDistance, hit);
}

}  // namespace engine
