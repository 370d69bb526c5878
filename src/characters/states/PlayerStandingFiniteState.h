#pragma once
// Standing or walking under the joystick: the only state in which the joystick moves the player.
#include <glm/glm.hpp>

#include "characters/GroundFiniteState.h"

class PlayerStandingFiniteState : public GroundFiniteState {
 public:
  using GroundFiniteState::GroundFiniteState;

  float speed = 0.f;
  glm::vec3 director{0.f};
  float Speed() const { return speed; }

  void HandleInput() override;
  void DoUpdate() override;
};
