#pragma once
// A state in which the character walks by itself; leaving it always stops the character.
#include "characters/FiniteState.h"

class GroundFiniteState : public FiniteState {
 public:
  using FiniteState::FiniteState;
  void Exit() override;
};
