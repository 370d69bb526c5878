/*
 * Steers a keeper away from its target while the base timer runs, planning at intervals rather
 * than every frame.
 */
#include "npc/FleeFiniteState.h"

#include "characters/Character.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"
#include "npc/GroundDistance.h"

FleeFiniteState::FleeFiniteState(Character& owner, FiniteStateMachine& machine, float duration,
                                 engine::GameObject* target_)
    : TimerFiniteState(owner, machine, duration), target(target_), tf(&owner.transform()) {
  newPos = tf->position();
}

void FleeFiniteState::Enter() {
  TimerFiniteState::Enter();
  character->SetAnimationBool(fleeParam, true);
  // Zero makes the first update plan at once.
  interval = 0.f;
}

void FleeFiniteState::DoUpdate() {
  TimerFiniteState::DoUpdate();
  if (!target) return;
  if (interval > 0.f) {
    interval -= deltaTime();
    return;
  }
  interval = coolDownFlee;
  const glm::vec3 here = tf->position();
  // Mirrors the target through the keeper: at x 4 with the target at x 1, the plan is x 7. Without
  // a navigation hit this raw point is used.
  glm::vec3 candidate = 2.f * here - target->transform().position();
  engine::NavMeshHit hit;
  if (auto* nav = character->world().findSystem<engine::NavigationSystem>();
      nav && nav->SamplePosition(candidate, kSampleReach, hit))
    candidate = hit.position;
  newPos = candidate;
  if (glm::length(newPos - here) < STOPPING_DISTANCE) {
    // With the target emptied, later updates run only the timer, which still ends the state.
    target.reset();
    character->ResetMoveParams();
  } else {
    character->GoToPoint(newPos);
  }
}

void FleeFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->SetAnimationBool(fleeParam, false);
}
