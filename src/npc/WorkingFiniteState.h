#pragma once
// A crewmate working at its schedule point for the point's time ("IsWorking"). The time only runs while it stands
// within the arrival distance of where the work began; pushed further away, it walks back first.
#include <glm/vec3.hpp>

#include "characters/TimerFiniteState.h"
#include "engine/anim/Animator.h"
#include "world/WorkType.h"

class WorkingFiniteState : public TimerFiniteState {
 public:
  WorkingFiniteState(Character& owner, FiniteStateMachine& machine, float workTime, WorkType workType_);

  static constexpr int workingParam = engine::Animator::StringToHash("IsWorking");
  // The kind of work, for the pose the character's animations show; no rule reads it.
  static constexpr int workTypeParam = engine::Animator::StringToHash("WorkType");
  WorkType workType;
  glm::vec3 origin{0.f};

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
};
