/*
 * Puts the disguise on at Enter and takes it off at Exit, so each way out of the state restores
 * the model.
 */
#include "characters/states/HideFiniteState.h"

#include "characters/PlayerController.h"
#include "characters/states/PlayerInput.h"

void HideFiniteState::Enter() {
  FiniteState::Enter();
  isHidden = true;
  if (auto* player = dynamic_cast<PlayerController*>(character)) player->DoHidden(true);
}

void HideFiniteState::DoUpdate() {
  if (isHidden && PlayerInput::IsMoving()) {
    // Dropped first, so moving reports the end once per entry.
    isHidden = false;
    InvokeDone();
  }
}

void HideFiniteState::Exit() {
  FiniteState::Exit();
  isHidden = false;
  if (auto* player = dynamic_cast<PlayerController*>(character)) player->DoHidden(false);
}

void HideFiniteState::Cancel() {
  isHidden = false;
  InvokeDone();
}
