#pragma once
// First half of a vent trip or a jump: the take-off animation (LENGTH_ANIM_TELEPORT), then a straight flight to the
// destination over `movingTime`; OnDone when the flight lands. The flight is a tween of the character's transform,
// so it lands even when the state was left meanwhile (a reset stops it by killing the transform's tweens).
#include <glm/glm.hpp>

#include "characters/FiniteState.h"

class TakeOffFiniteState : public FiniteState {
 public:
  float movingTime;
  glm::vec3 destination;
  bool isMoving = false;
  float elapsed = 0.f;

  void Enter() override;
  void DoUpdate() override;

 protected:
  TakeOffFiniteState(Character& owner, FiniteStateMachine& machine, float movingTime_, glm::vec3 destination_,
                     int triggerParam, bool hidesModel);

 private:
  int triggerParam_;
  bool hidesModel_;
};
