/*
 * Shows a death through the animator, or for NORMAL does nothing beyond the base state.
 */
#include "npc/DieFiniteState.h"

#include "characters/Character.h"

DieFiniteState::DieFiniteState(Character& owner, FiniteStateMachine& machine, DieType dieType_)
    : FiniteState(owner, machine), dieType(dieType_) {}

void DieFiniteState::Enter() {
  FiniteState::Enter();
  if (dieType == DieType::NORMAL) return;
  character->ResetMoveParams();
  character->ResetTriggerAnimation({dieParam});
  // The trigger is cleared first, so one left pending cannot fire a second time.
  character->TriggerAnimation(dieParam);
  character->SetAnimationFloat(dieTypeParam, static_cast<int>(dieType));
}

void DieFiniteState::Exit() {
  FiniteState::Exit();
  character->ResetTriggerAnimation({dieParam});
}
