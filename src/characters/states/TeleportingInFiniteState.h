#pragma once
// Vanishing into a vent: "TeleportIn", then the hidden model flies to the destination; the model shows again when
// the state is left.
#include "characters/states/TakeOffFiniteState.h"
#include "engine/anim/Animator.h"

class TeleportingInFiniteState : public TakeOffFiniteState {
 public:
  static constexpr int teleInParam = engine::Animator::StringToHash("TeleportIn");
  TeleportingInFiniteState(Character& owner, FiniteStateMachine& machine, float movingTime_, glm::vec3 destination_)
      : TakeOffFiniteState(owner, machine, movingTime_, destination_, teleInParam, true) {}
  void Exit() override;
};
