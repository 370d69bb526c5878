/*
 * Stops the character, fires the animation trigger and sums frame time until the clip length is
 * reached, then signals done on the next update.
 */
#include "characters/states/UseItemFiniteState.h"

#include "characters/Character.h"

void UseItemFiniteState::Enter() {
  FiniteState::Enter();
  StopCharacter();
  FireTrigger(useItemParam);
  elapsed = 0.f;
}

void UseItemFiniteState::DoUpdate() {
  if (elapsed >= LENGTH_ANIM_USE_ITEM)
    InvokeDone();
  else
    elapsed += deltaTime();
}

void UseItemFiniteState::Exit() {
  FiniteState::Exit();
  character->ResetTriggerAnimation({useItemParam});
}
