#pragma once
// Landing of the jump back to the start point ("JumpIn"); runs while a stage is being reset.
#include "characters/states/LandingFiniteState.h"
#include "engine/anim/Animator.h"

class JumpInFiniteState : public LandingFiniteState {
 public:
  static constexpr int jumpInParam = engine::Animator::StringToHash("JumpIn");
  JumpInFiniteState(Character& owner, FiniteStateMachine& machine)
      : LandingFiniteState(owner, machine, LENGTH_ANIM_JUMP, jumpInParam) {}
  bool RunsWhileStageResets() const override { return true; }
};
