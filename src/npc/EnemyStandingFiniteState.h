#pragma once
// An NPC walking to a fixed destination with its navigation agent. Finishes once within the arrival distance on the
// floor plane; it keeps asking the agent for the destination every frame, the frame of arrival included.
#include <glm/vec3.hpp>

#include "characters/GroundFiniteState.h"

class EnemyStandingFiniteState : public GroundFiniteState {
 public:
  EnemyStandingFiniteState(Character& owner, FiniteStateMachine& machine, glm::vec3 destination_);

  const glm::vec3 destination;
  bool isReachedDestination = false;

  void Enter() override;
  void DoUpdate() override;
};
