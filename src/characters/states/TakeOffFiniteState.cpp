/*
 * Waits out the take-off animation by summing frame time, then hands the character's transform to
 * a linear tween whose completion signals done. Entry resets the timer and the flag, so one
 * instance can be entered repeatedly.
 */
#include "characters/states/TakeOffFiniteState.h"

#include <memory>

#include "characters/Character.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

TakeOffFiniteState::TakeOffFiniteState(Character& owner, FiniteStateMachine& machine, float movingTime_,
                                       glm::vec3 destination_, int triggerParam, bool hidesModel)
    : FiniteState(owner, machine),
      movingTime(movingTime_),
      destination(destination_),
      triggerParam_(triggerParam),
      hidesModel_(hidesModel) {}

void TakeOffFiniteState::Enter() {
  FiniteState::Enter();
  StopCharacter();
  FireTrigger(triggerParam_);
  isMoving = false;
  elapsed = 0.f;
}

void TakeOffFiniteState::DoUpdate() {
  // The update that reaches the length still returns here, so the flight starts on the following
  // one.
  if (elapsed < LENGTH_ANIM_TELEPORT) {
    elapsed += deltaTime();
    return;
  }
  if (isMoving) return;
  if (hidesModel_) character->TurnMesh(false);
  isMoving = true;
  engine::Transform* body = character->tf;
  // Captured by the completion callback, this keeps the state alive until the tween lets go of it.
  std::shared_ptr<FiniteState> self = shared_from_this();
  character->world()
      .tweens()
      .To([body] { return body->position(); }, [body](glm::vec3 p) { body->SetPosition(p); }, destination, movingTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(body)
      .SetLink(character->gameObject().handle())
      .OnComplete([self] { static_cast<TakeOffFiniteState&>(*self).InvokeDone(); });
}
