#pragma once
// The winning pose ("Victory"); stays until the next reset.
#include "characters/FiniteState.h"
#include "engine/anim/Animator.h"

class VictoryFiniteState : public FiniteState {
 public:
  using FiniteState::FiniteState;
  static constexpr int victoryParam = engine::Animator::StringToHash("Victory");
  void Enter() override;
  void Exit() override;
};
