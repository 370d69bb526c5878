#pragma once
// Scared: stops, plays "Scare" and keeps turning toward a direction fixed when built. Never finishes by itself; the
// controller moves the character on. A destination at height exactly -1 means "do not turn".
#include <glm/glm.hpp>

#include "characters/FiniteState.h"
#include "engine/anim/Animator.h"

class ScareFiniteState : public FiniteState {
 public:
  ScareFiniteState(Character& owner, FiniteStateMachine& machine, glm::vec3 destination);

  static constexpr int scareParam = engine::Animator::StringToHash("Scare");
  glm::vec3 director{0.f};

  void Enter() override;
  void DoUpdate() override;
  void Exit() override;
};
