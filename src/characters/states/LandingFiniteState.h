#pragma once
// Second half of a vent trip or a jump: the arrival animation, then OnDone every frame until the owner moves on.
#include "characters/FiniteState.h"

class LandingFiniteState : public FiniteState {
 public:
  float elapsed = 0.f;

  void Enter() override;
  void DoUpdate() override;

 protected:
  LandingFiniteState(Character& owner, FiniteStateMachine& machine, float length, int triggerParam);

 private:
  float length_;
  int triggerParam_;
};
