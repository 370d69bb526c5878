/*
 * Wraps the base timer with the waiting animation flag, raised on Enter and lowered on Exit, so
 * leaving early clears it too.
 */
#include "characters/WaitingFiniteState.h"

#include "characters/Character.h"

WaitingFiniteState::WaitingFiniteState(Character& owner, FiniteStateMachine& machine, float waitingTime)
    : TimerFiniteState(owner, machine, waitingTime) {}

void WaitingFiniteState::Enter() {
  TimerFiniteState::Enter();
  character->SetAnimationBool(waitingParam, true);
}

void WaitingFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->SetAnimationBool(waitingParam, false);
}
