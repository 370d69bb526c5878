#pragma once
// Stands for a given time with the waiting pose ("IsWaiting"), then finishes.
#include "characters/TimerFiniteState.h"
#include "engine/anim/Animator.h"

class WaitingFiniteState : public TimerFiniteState {
 public:
  WaitingFiniteState(Character& owner, FiniteStateMachine& machine, float waitingTime);

  static constexpr int waitingParam = engine::Animator::StringToHash("IsWaiting");

  void Enter() override;
  void Exit() override;
};
