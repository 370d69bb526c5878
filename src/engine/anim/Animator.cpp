/*
 * Resets, starts and advances the single state an Animator keeps; Update leaves the time alone
 * until Play has set a nonzero state id.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

void Animator::ResetAll() {
  params_.ResetAll();
  state_ = AnimatorStateInfo{};
}

void Animator::Play(int stateNameHash, float normalizedTime, float length) {
  state_.shortNameHash = stateNameHash;
  state_.normalizedTime = normalizedTime;
  state_.length = length;
}

void Animator::Update() {
  if (state_.shortNameHash == 0) return;
  // The floor keeps a length of 0 from dividing by zero.
  state_.normalizedTime += world().time().deltaTime() * speed / std::max(state_.length, 1e-4f);
}

}  // namespace engine
