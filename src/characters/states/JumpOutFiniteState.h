#pragma once
// Take-off of the jump back to the start point ("JumpOut"); runs while a stage is being reset.
#include "characters/states/TakeOffFiniteState.h"
#include "engine/anim/Animator.h"

class JumpOutFiniteState : public TakeOffFiniteState {
 public:
  static constexpr int jumpOutParam = engine::Animator::StringToHash("JumpOut");
  JumpOutFiniteState(Character& owner, FiniteStateMachine& machine, float movingTime_, glm::vec3 destination_)
      : TakeOffFiniteState(owner, machine, movingTime_, destination_, jumpOutParam, false) {}
  bool RunsWhileStageResets() const override { return true; }
};
