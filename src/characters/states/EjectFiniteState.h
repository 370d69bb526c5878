#pragma once
// Caught by the crew ("Eject"); stays until the next reset.
#include "characters/FiniteState.h"
#include "engine/anim/Animator.h"

class EjectFiniteState : public FiniteState {
 public:
  using FiniteState::FiniteState;
  static constexpr int ejectParam = engine::Animator::StringToHash("Eject");
  void Enter() override;
};
