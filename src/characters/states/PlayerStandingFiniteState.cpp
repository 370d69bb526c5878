#include "characters/states/PlayerStandingFiniteState.h"

#include "characters/Character.h"
#include "characters/Direction.h"
#include "characters/states/PlayerInput.h"
#include "core/Messages.h"

void PlayerStandingFiniteState::HandleInput() {
  // A progress-less update every frame: the exposure collider follows whether the player stands or walks.
  Post(EventID::OnFSMStateUpdate, MessageFSMUpdate(this, 0.f, 0.f, 0.f));
  if (PlayerInput::Speed() >= PlayerInput::kMovingSpeed) {
    speed = PlayerInput::Speed();
    director = Direction::Normalized(PlayerInput::Direction());
  } else {
    speed = 0.f;
    director = glm::vec3(0.f);
  }
}

void PlayerStandingFiniteState::DoUpdate() { character->Move(speed, director); }
