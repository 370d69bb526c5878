#pragma once
// Animation parameters of a character or rig model: game code sets floats, bools and triggers by name or name id;
// the code that plays clips reads them and consumes triggers. Runs in Update on the game clock (only to advance the
// current state's time), so headless runs keep exactly the same parameter values as the window.
#include <string_view>

#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class Animator : public ComponentT<Animator> {
 public:
  // Name -> id, stable across platforms and runs (see AnimatorParameters::StringToHash).
  static constexpr int StringToHash(std::string_view name) { return AnimatorParameters::StringToHash(name); }

  float speed = 1.f;  // multiplies how fast the current state's time advances

  static void DescribeFields(FieldList<Animator>& f) { f.Add("speed", &Animator::speed); }

  void SetFloat(int id, float value) { params_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // Damped: one smoothing step toward `value`; `dampTime` and `deltaTime` in seconds (the game uses 0.1 s and the
  // frame's delta time).
  void SetFloat(int id, float value, float dampTime, float deltaTime) {
    params_.SetFloat(id, value, dampTime, deltaTime);
  }
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  float GetFloat(int id) const { return params_.GetFloat(id); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  void SetBool(int id, bool value) { params_.SetBool(id, value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const { return params_.GetBool(id); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  // A trigger stays set until consumed by the clip player or reset here.
  void SetTrigger(int id) { params_.SetTrigger(id); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { params_.ResetTrigger(id); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const { return params_.IsTriggerSet(id); }
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int id) const { return params_.IsTriggerSet(id); }
  bool ConsumeTrigger(int id) { return params_.ConsumeTrigger(id); }
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

  // Back to a freshly attached controller: every parameter at its default, no damping in flight, no state played.
  void ResetAll();
  void Rebind() { ResetAll(); }

  // Starts a state on layer 0 (called by the clip player). `length` in seconds of game time.
  void Play(int stateNameHash, float normalizedTime = 0.f, float length = 1.f);
  void Play(std::string_view stateName, float normalizedTime = 0.f, float length = 1.f) {
    Play(StringToHash(stateName), normalizedTime, length);
  }
  // Only layer 0 is kept; other layers read as nothing played.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const { return layer == 0 ? state_ : AnimatorStateInfo{}; }

  AnimatorParameters& parameters() { return params_; }
  const AnimatorParameters& parameters() const { return params_; }

  void Update() override;

 private:
  AnimatorParameters params_;
  AnimatorStateInfo state_;
};

}  // namespace engine
