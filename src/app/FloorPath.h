#pragma once
// The way across the walkable floor as a player would steer it: the next corner of the floor's path between two
// positions, for whatever drives the impostor from outside (a bot, the window's developer probe).
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/World.h"

class FloorPath {
 public:
  // The first corner of the path from `from` to `to` farther than `reached` from `from` (`to` itself once every
  // corner is that near), or nothing when the world has no floor or the two do not share one.
  static std::optional<glm::vec3> NextCorner(const engine::World& world, glm::vec3 from, glm::vec3 to,
                                             float reached = 0.6f);
};
