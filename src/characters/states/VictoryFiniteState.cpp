/*
 * Fires its trigger on entry and resets it on exit, with no timer between.
 */
#include "characters/states/VictoryFiniteState.h"

#include "characters/Character.h"

void VictoryFiniteState::Enter() {
  FiniteState::Enter();
  FireTrigger(victoryParam);
}

void VictoryFiniteState::Exit() {
  FiniteState::Exit();
  character->ResetTriggerAnimation({victoryParam});
}
