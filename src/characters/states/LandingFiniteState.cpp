/*
 * Stops the character, fires the arrival trigger and counts frame time up to the given length.
 */
#include "characters/states/LandingFiniteState.h"

LandingFiniteState::LandingFiniteState(Character& owner, FiniteStateMachine& machine, float length, int triggerParam)
    : FiniteState(owner, machine), length_(length), triggerParam_(triggerParam) {}

void LandingFiniteState::Enter() {
  FiniteState::Enter();
  StopCharacter();
  FireTrigger(triggerParam_);
  elapsed = 0.f;
}

void LandingFiniteState::DoUpdate() {
  // A length of 0 finishes on the first update.
  if (elapsed >= length_)
    InvokeDone();
  else
    elapsed += deltaTime();
}
