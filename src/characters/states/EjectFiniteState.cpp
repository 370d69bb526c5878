/*
 * Halts the character and fires the eject trigger on entry.
 */
#include "characters/states/EjectFiniteState.h"

void EjectFiniteState::Enter() {
  FiniteState::Enter();
  StopCharacter();
  FireTrigger(ejectParam);
}
