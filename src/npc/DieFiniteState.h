#pragma once
// An NPC's death pose. Deaths by a hit use NORMAL, shown by the body objects rather than an animation; the other
// kinds stop the NPC and play "Die" with "DieType".
#include "characters/FiniteState.h"
#include "engine/anim/Animator.h"
#include "npc/DieType.h"

class DieFiniteState : public FiniteState {
 public:
  DieFiniteState(Character& owner, FiniteStateMachine& machine, DieType dieType_);

  static constexpr int dieParam = engine::Animator::StringToHash("Die");
  static constexpr int dieTypeParam = engine::Animator::StringToHash("DieType");
  DieType dieType;

  void Enter() override;
  void Exit() override;
};
