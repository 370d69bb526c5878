#pragma once
// An NPC frightened for 3.2 s: it stops and plays "Fear" (about one fright in ten with the second animation,
// "FearType" 1). `returnState` is where the controller sends it afterwards: the state it was in when this fear began
// (a fear that interrupts another fear inherits that one's), so however often it is frightened it gets back to work.
#include <memory>

#include "characters/TimerFiniteState.h"
#include "engine/anim/Animator.h"

class FearFiniteState : public TimerFiniteState {
 public:
  FearFiniteState(Character& owner, FiniteStateMachine& machine);

  static constexpr int fearParam = engine::Animator::StringToHash("Fear");
  static constexpr int fearTypeParam = engine::Animator::StringToHash("FearType");
  float fearRate = 0.9f;
  std::shared_ptr<FiniteState> returnState;  // empty: the controller restarts the schedule chain

  void Enter() override;
  void Exit() override;
};
