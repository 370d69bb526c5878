#pragma once
// The short "UseItem" animation after a map, light-off or clean button; finishes after LENGTH_ANIM_USE_ITEM.
#include "characters/FiniteState.h"
#include "engine/anim/Animator.h"

class UseItemFiniteState : public FiniteState {
 public:
  using FiniteState::FiniteState;

  float elapsed = 0.f;
  static constexpr int useItemParam = engine::Animator::StringToHash("UseItem");

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
};
