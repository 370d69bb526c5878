/*
 * Fires the scare trigger, stops the character and blends its facing toward the stored direction
 * on each update.
 */
#include "characters/ScareFiniteState.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Direction.h"

ScareFiniteState::ScareFiniteState(Character& owner, FiniteStateMachine& machine, glm::vec3 destination)
    : FiniteState(owner, machine) {
  if (destination.y == -1.f) return;
  director = Direction::Flat(destination - owner.tf->position());
}

void ScareFiniteState::Enter() {
  FiniteState::Enter();
  character->TriggerAnimation(scareParam);
  character->ResetMoveParams();
}

void ScareFiniteState::DoUpdate() {
  if (glm::length(director) <= 0.1f) return;
  // A frame of 0.02 s covers a fifth of the remaining difference; the clamp keeps frames longer
  // than 0.1 s from overshooting.
  const float t = std::clamp(deltaTime() * 10.f, 0.f, 1.f);
  const glm::vec3 forward = character->tf->forward();
  character->tf->SetForward(forward + (director - forward) * t);
}

void ScareFiniteState::Exit() {
  FiniteState::Exit();
  character->ResetTriggerAnimation({scareParam});
}
