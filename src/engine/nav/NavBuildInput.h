#pragma once
// What a navigation mesh is built from, in world space: walkable floor rectangles (top faces of floor boxes or grid
// cells) and box obstacles standing on them. Filled by NavMeshSurface when it builds (or directly by tests and tools),
// then handed to NavMeshBuilder.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavGrid.h"

namespace engine {

struct NavFloorRect {
  float minX = 0.f, minZ = 0.f, maxX = 0.f, maxZ = 0.f;
  float y = 0.f;  // height of the walkable top face
};

struct NavObstacleBox {
  glm::vec3 min{0.f}, max{0.f};
};

struct NavBuildSettings {
  float agentRadius = 0.5f;  // agent centres keep this far from walls and obstacles (world units)
  float agentHeight = 2.f;   // an obstacle whose bottom is at least this far above a floor does not block it
  float maxClimb = 0.3f;     // an obstacle whose top is at most this far above a floor does not block it
};

class NavBuildInput {
 public:
  std::vector<NavFloorRect> floors;
  std::vector<NavObstacleBox> obstacles;
  NavBuildSettings settings;

  void AddFloor(float minX, float minZ, float maxX, float maxZ, float y);
  void AddObstacle(glm::vec3 min, glm::vec3 max);
  // The grid's walkable cells as floor rectangles (runs of cells merged), placed by `localToWorld` (axis-aligned
  // bounds of each transformed rectangle, exact for turns by multiples of 90 degrees). The grid must be valid.
  void AddGrid(const NavGrid& grid, const glm::mat4& localToWorld = glm::mat4(1.f));
};

}  // namespace engine
