/*
 * Plays a timed fright and draws its animation type anew at each entry.
 */
#include "npc/FearFiniteState.h"

#include "characters/Character.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"

FearFiniteState::FearFiniteState(Character& owner, FiniteStateMachine& machine)
    : TimerFiniteState(owner, machine, LENGTH_ANIM_FEAR) {}

void FearFiniteState::Enter() {
  TimerFiniteState::Enter();
  // With the default rate, a draw of 0.95 reaches the 0.9 limit and gives type 1, while 0.4 gives
  // type 0.
  character->SetAnimationFloat(fearTypeParam, character->world().random().Value() >= fearRate ? 1.f : 0.f, true);
  character->ResetMoveParams();
  character->ResetTriggerAnimation({fearParam});
  character->TriggerAnimation(fearParam);
}

void FearFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->ResetTriggerAnimation({fearParam});
}
