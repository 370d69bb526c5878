/*
 * Walks an NPC to one point and reports arrival once per entry; since Enter clears the flag, one
 * state object can serve a route that loops, and frames spent near the point raise no second
 * completion.
 */
#include "npc/EnemyStandingFiniteState.h"

#include "characters/Character.h"
#include "npc/GroundDistance.h"

EnemyStandingFiniteState::EnemyStandingFiniteState(Character& owner, FiniteStateMachine& machine,
                                                   glm::vec3 destination_)
    : GroundFiniteState(owner, machine), destination(destination_) {}

void EnemyStandingFiniteState::Enter() {
  GroundFiniteState::Enter();
  isReachedDestination = false;
  character->GoToPoint(destination);
}

void EnemyStandingFiniteState::DoUpdate() {
  if (!isReachedDestination && GroundDistance(character->transform().position(), destination) <= STOPPING_DISTANCE) {
    InvokeDone();
    isReachedDestination = true;
  }
  character->GoToPoint(destination);
}
