#pragma once
// A gold keeper running from an intruder for a fixed time ("IsFlee"): every 0.5 s it plans a point as far beyond
// itself as the intruder is before it (pulled onto the navigation mesh) and walks there; once that point is under
// 0.5 away it gives up the flight and stands for the rest of the time.
#include <glm/vec3.hpp>

#include "characters/TimerFiniteState.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class FleeFiniteState : public TimerFiniteState {
 public:
  FleeFiniteState(Character& owner, FiniteStateMachine& machine, float duration, engine::GameObject* target_);

  static constexpr int fleeParam = engine::Animator::StringToHash("IsFlee");
  static constexpr float kSampleReach = 10.f;  // world units around the planned point
  engine::Handle<engine::GameObject> target;   // emptied when the flight ends early
  engine::Transform* tf;
  glm::vec3 newPos{0.f};
  float interval = 0.f;  // seconds until the next plan
  float coolDownFlee = 0.5f;

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
};
