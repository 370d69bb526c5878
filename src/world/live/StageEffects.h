#pragma once
// Where the stage's one-shot effects are asked for: the clean puff over a hidden body, the "+gold" text over the
// impostor and the vent puffs at both ends of a vent trip. The effect manager shows them; without one in the scene
// (as in some tests) these calls show nothing.
#include <string>

#include <glm/vec3.hpp>

#include "world/live/EffectManager.h"

struct StageEffects {
  static void SpawnCleanPortalEfx(glm::vec3 position, float time) {
    EffectManager::SpawnCleanPortalEfx(position, time);
  }
  static void SpawnMoneyEfx(const std::string& text, glm::vec3 position) {
    EffectManager::SpawnMoneyEfx(text, position);
  }
  static void SpawnVentPortalEfx(glm::vec3 position, float time) { EffectManager::SpawnVentPortalEfx(position, time); }
};
