#pragma once
// Turns a NavBuildInput into a NavMeshData, synchronously (surfaces build at stage start, before any agent spawns).
// The walkable area is the floor minus the obstacles, shrunk by the agent radius with octagonal corners (within 8%
// of a true circle), so the mesh is exact for axis-aligned stages: rectangles merged from a grid of every edge of the
// input, plus triangles where an obstacle's corner is rounded off. The input is treated as one storey: each spot's
// height is that of the highest floor over it.
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
 public:
  struct Stats {
    int gridX = 0, gridZ = 0;  // cells of the final grid
    int rects = 0, pieces = 0;  // rectangles, and cells clipped at rounded corners
  };
  NavMeshData Build(const NavBuildInput& input);
  const Stats& stats() const { return stats_; }

 private:
  Stats stats_;
};

}  // namespace engine
