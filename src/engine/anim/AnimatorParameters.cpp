/*
 * Stores parameters in a flat list searched by id. Writers go through Slot, which adds the entry
 * or changes its type, while readers use Find and treat a missing entry or one of another type as
 * the default, so reading never adds anything.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/anim/SmoothDamp.h"

namespace engine {

const AnimatorParameters::Param* AnimatorParameters::Find(int id) const {
  for (const Param& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}

AnimatorParameters::Param& AnimatorParameters::Slot(int id, AnimatorParameterType type) {
  for (Param& p : params_) {
    if (p.id != id) continue;
    // Replaces the whole entry, so value, damping velocity and fire count all restart at 0.
    if (p.type != type) p = Param{id, type};
    return p;
  }
  // The reference holds only until the next insertion, which may move the list.
  return params_.emplace_back(Param{id, type});
}

void AnimatorParameters::SetFloat(int id, float value) {
  Param& p = Slot(id, AnimatorParameterType::Float);
  p.value = value;
  p.velocity = 0.f;
}

void AnimatorParameters::SetFloat(int id, float value, float dampTime, float deltaTime) {
  Param& p = Slot(id, AnimatorParameterType::Float);
  // The velocity is carried from call to call; a new float starts at 0.
  p.value = SmoothDamp(p.value, value, p.velocity, dampTime, deltaTime);
}

float AnimatorParameters::GetFloat(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorParameterType::Float ? p->value : 0.f;
}

void AnimatorParameters::SetBool(int id, bool value) {
  Slot(id, AnimatorParameterType::Bool).value = value ? 1.f : 0.f;
}

bool AnimatorParameters::GetBool(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorParameterType::Bool && p->value != 0.f;
}

void AnimatorParameters::SetTrigger(int id) {
  Param& p = Slot(id, AnimatorParameterType::Trigger);
  p.value = 1.f;
  // Counts even when the trigger is still set.
  ++p.fired;
}

std::uint32_t AnimatorParameters::FireCount(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorParameterType::Trigger ? p->fired : 0u;
}

// Leaves the fire count alone, so watchers of FireCount still see a firing that was consumed.
void AnimatorParameters::ResetTrigger(int id) { Slot(id, AnimatorParameterType::Trigger).value = 0.f; }

bool AnimatorParameters::IsTriggerSet(int id) const {
  const Param* p = Find(id);
  return p && p->type == AnimatorParameterType::Trigger && p->value != 0.f;
}

bool AnimatorParameters::ConsumeTrigger(int id) {
  if (!IsTriggerSet(id)) return false;
  ResetTrigger(id);
  return true;
}

AnimatorParameterType AnimatorParameters::TypeOf(int id) const {
  const Param* p = Find(id);
  return p ? p->type : AnimatorParameterType::Float;
}

}  // namespace engine
