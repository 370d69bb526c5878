#pragma once
// What the player's states read of the joystick and of the attack configuration.
#include <glm/glm.hpp>

#include "characters/InputManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"

namespace PlayerInput {

// Joystick speeds above this steer; at or below it the player stands still.
inline constexpr float kMovingSpeed = 0.15f;

inline float Speed() { return InputManager::Speed(); }
inline glm::vec3 Direction() { return InputManager::Director(); }
inline bool IsMoving() { return Speed() > kMovingSpeed; }
inline bool IsStandingStill() { return Speed() < kMovingSpeed; }

// The configuration's attack mode (0: buttons, 1: attack on release, 2: attack on entering reach); the default
// configuration's when none is loaded.
inline int AutoKillInRange() {
  if (GameConfig* config = DataManager::GameConfig()) return config->autoKillInRange();
  return GameConfig().autoKillInRange();
}
inline int CanKillFront() {
  if (GameConfig* config = DataManager::GameConfig()) return config->canKillFront();
  return GameConfig().canKillFront();
}

}  // namespace PlayerInput
