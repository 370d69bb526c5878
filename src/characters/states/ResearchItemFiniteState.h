#pragma once
// Searching a chest for a fixed time ("IsWorking"); reports its progress to the chest every frame and is given up
// (OnCancel) when the joystick moves.
#include <functional>

#include "characters/TimerFiniteState.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class ResearchItemFiniteState : public TimerFiniteState {
 public:
  ResearchItemFiniteState(Character& owner, FiniteStateMachine& machine, float time, engine::GameObject* item_);

  engine::Handle<engine::GameObject> item;  // the chest
  std::function<void()> OnCancel;           // does nothing until set
  static constexpr int workingParam = engine::Animator::StringToHash("IsWorking");

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
};
