#pragma once
// The disguise while the hide buff runs: the model is swapped for a prop until the joystick moves or the buff ends.
#include "characters/FiniteState.h"

class HideFiniteState : public FiniteState {
 public:
  using FiniteState::FiniteState;

  bool isHidden = true;

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
  // Leaves the disguise (the buff ended).
  void Cancel();
};
