#pragma once
// Turns a NavBuildInput into a NavMeshData, synchronously (surfaces build at stage start, before any agent spawns).
// The walkable area is the floor minus the obstacles, shrunk by the agent radius: exactly along walls, and round
// convex corners along a 16-sided polygon drawn about the radius (never closer, at most 2% further). For the
// axis-aligned stages the game has, the mesh is exact: rectangles swept band by band between the edges of the input,
// plus a fan of three triangles at each rounded corner. The input is one storey: each spot's height is that of the
// highest floor over it, and steps between floors are walkable.
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
 public:
  NavMeshData Build(const NavBuildInput& input);
};

}  // namespace engine
