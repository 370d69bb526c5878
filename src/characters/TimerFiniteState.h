#pragma once
// A state that finishes after a fixed time on the game clock, reporting its progress every frame (OnFSMStateUpdate
// with a MessageFSMUpdate) and calling OnDone once when the time is up.
#include "characters/FiniteState.h"

class TimerFiniteState : public FiniteState {
 public:
  TimerFiniteState(Character& owner, FiniteStateMachine& machine, float totalTime_);

  float totalTime;
  float elapsedTime = 0.f;
  bool isTimeOut = false;

  // elapsedTime / totalTime in 0..1 (a total of 0 or less divides by 1).
  float process() const;

  void Enter() override;
  // The timer step; subclasses run their own work after it in the same call.
  void DoUpdate() override;
};
