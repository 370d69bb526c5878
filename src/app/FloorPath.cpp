/*
 * Snaps both positions to the navigation mesh, has the path finder list the corners between them
 * and picks the first one worth steering at. A caller that asks again as it moves is led along
 * corner by corner.
 */
#include "app/FloorPath.h"

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavigationSystem.h"

namespace {
constexpr float kFloorReach = 3.f;  // how far from the floor a position may be to find a path from it
}

std::optional<glm::vec3> FloorPath::NextCorner(const engine::World& world, glm::vec3 from, glm::vec3 to,
                                               float reached) {
  const engine::NavigationSystem* nav = world.findSystem<engine::NavigationSystem>();
  if (!nav || !nav->hasMeshes()) return std::nullopt;
  std::shared_ptr<const engine::NavMeshData> mesh, goalMesh;
  engine::NavPoint start, goal;
  float ignored = 0.f;
  // The meshes are compared by pointer: a path exists only within one mesh.
  if (!nav->Nearest(from, kFloorReach, &mesh, start, ignored) ||
      !nav->Nearest(to, kFloorReach, &goalMesh, goal, ignored) || mesh != goalMesh)
    return std::nullopt;
  std::vector<glm::dvec2> corners;
  if (!engine::NavPathFinder().FindPath(*mesh, start.p, start.poly, goal.p, goal.poly, corners)) return std::nullopt;
  for (const glm::dvec2& c : corners) {
    // Corners are flat, their y being the world's z, so height is taken from `from` and distance
    // ignores it.
    const glm::vec3 corner(static_cast<float>(c.x), from.y, static_cast<float>(c.y));
    if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > reached) return corner;
  }
  return to;
}
