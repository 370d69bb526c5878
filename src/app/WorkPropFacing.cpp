/*
 * Turns the body child of each working character toward the yaw kept with the first spot in reach,
 * and back to straight ahead otherwise, by a limited step per frame. Update notes the bodies it
 * has turned in turned_, and OnDisable squares those again and empties the list.
 */
#include "app/WorkPropFacing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "npc/EnemyController.h"
#include "npc/WorkingFiniteState.h"

namespace {

// The signed turn from `from` to `to` in degrees, the short way round.
float FacingTurnBetween(float from, float to) {
  // fmod keeps the sign and stays under 360, so one correction is enough: from 170 to -170 gives
  // -340, then 20.
  float turn = std::fmod(to - from, 360.f);
  if (turn > 180.f) turn -= 360.f;
  if (turn < -180.f) turn += 360.f;
  return turn;
}

float FacingYawOf(glm::quat rotation) {
  const glm::vec3 ahead = rotation * glm::vec3(0.f, 0.f, 1.f);
  return glm::degrees(std::atan2(ahead.x, ahead.z));
}

engine::GameObject* WorkingBodyOf(engine::GameObject& character) {
  for (engine::Transform* child : character.transform().children())
    if (child->gameObject().name() == WorkPropFacing::kBodyObject) return &child->gameObject();
  return nullptr;
}

}  // namespace

void WorkPropFacing::Update() {
  const float step = turnSpeed * world().time().deltaTime();
  for (EnemyController* npc : world().FindComponents<EnemyController>()) {
    engine::GameObject* body = WorkingBodyOf(npc->gameObject());
    if (!body) continue;
    const glm::vec3 at = npc->transform().position();
    float wanted = 0.f;  // local to the character: straight ahead
    if (dynamic_cast<WorkingFiniteState*>(npc->CurrentState())) {
      for (const Spot& spot : spots)
        if (std::hypot(at.x - spot.point.x, at.z - spot.point.z) <= kAtPointDistance) {
          // The spot's yaw is in the world while the body's rotation is local, so the character's
          // own yaw is taken off: 180 for a character facing 90 gives 90.
          wanted = FacingTurnBetween(FacingYawOf(npc->transform().rotation()), spot.yaw);
          break;
        }
    }
    const float now = FacingYawOf(body->transform().localRotation());
    const float turn = FacingTurnBetween(now, wanted);
    if (std::fabs(turn) < 1e-3f) continue;
    // A remainder smaller than the step is taken whole, so the body lands on the target instead of
    // swinging past it.
    const float next = now + (std::fabs(turn) <= step ? turn : std::copysign(step, turn));
    body->transform().SetLocalRotation(glm::angleAxis(glm::radians(next), glm::vec3(0.f, 1.f, 0.f)));
    if (std::find(turned_.begin(), turned_.end(), body->handle()) == turned_.end()) turned_.push_back(body->handle());
  }
}

void WorkPropFacing::OnDisable() {
  for (const auto& turned : turned_)
    if (engine::GameObject* body = turned.get()) body->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  turned_.clear();
}
