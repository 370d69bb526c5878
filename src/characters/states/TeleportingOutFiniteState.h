/*
 * Configures the shared landing state with its own animation trigger and the teleport clip length;
 * it adds no behaviour beyond what LandingFiniteState provides.
 */
#pragma once
// Coming out of the destination vent ("TeleportOut").
#include "characters/states/LandingFiniteState.h"
#include "engine/anim/Animator.h"

class TeleportingOutFiniteState : public LandingFiniteState {
 public:
  static constexpr int teleOutParam = engine::Animator::StringToHash("TeleportOut");
  TeleportingOutFiniteState(Character& owner, FiniteStateMachine& machine)
      : LandingFiniteState(owner, machine, LENGTH_ANIM_TELEPORT, teleOutParam) {}
};
