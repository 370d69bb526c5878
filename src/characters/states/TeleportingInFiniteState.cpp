/*
 * Leaving the state turns back on the mesh hidden at launch.
 */
#include "characters/states/TeleportingInFiniteState.h"

#include "characters/Character.h"

void TeleportingInFiniteState::Exit() {
  TakeOffFiniteState::Exit();
  character->TurnMesh(true);
}
