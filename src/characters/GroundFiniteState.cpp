/*
 * Announces the exit first, then clears the owner's movement parameters.
 */
#include "characters/GroundFiniteState.h"

#include "characters/Character.h"

void GroundFiniteState::Exit() {
  FiniteState::Exit();
  character->ResetMoveParams();
}
