#pragma once
// Where the stage's one-shot effects are asked for: the clean puff over a hidden body, the "+gold" text over the
// impostor and the vent puffs at both ends of a vent trip. The effects themselves come with the effect manager; until
// it is there these calls show nothing, and the callers need not change when it comes.
#include <string>

#include <glm/vec3.hpp>

struct StageEffects {
  static void SpawnCleanPortalEfx(glm::vec3 /*position*/, float /*time*/) {}
  static void SpawnMoneyEfx(const std::string& /*text*/, glm::vec3 /*position*/) {}
  static void SpawnVentPortalEfx(glm::vec3 /*position*/, float /*time*/) {}
};
