#pragma once
// The parameter block of one animator: floats (immediate or damped), bools and triggers, keyed by name id. Owned by
// an Animator; written by game code during the frame, read (and triggers consumed) by whatever plays the clips.
// Parameters come into being when first set; an unknown one reads as 0 / false / not set.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

class AnimatorParameters {
 public:
  // Stable id of a parameter or state name: 32-bit FNV-1a over the name's bytes, the same on every platform and
  // in every run, so ids may be computed once and kept (or written to data).
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<std::uint8_t>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }

  // Sets a float at once; any damping in progress stops.
  void SetFloat(int id, float value);
  // Moves a float toward `value` by one step of critically damped smoothing (settles in about `dampTime` seconds);
  // call it every frame with that frame's delta time.
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(int id) const;

  void SetBool(int id, bool value);
  bool GetBool(int id) const;

  // A trigger stays set until the animation side consumes it or game code resets it.
  void SetTrigger(int id);
  void ResetTrigger(int id);
  bool IsTriggerSet(int id) const;
  // Clears the trigger and says whether it was set: the animation side's "fire the transition once".
  bool ConsumeTrigger(int id);

  // How many times the trigger was set since the parameters were last reset: a clip player that only watches (and
  // never consumes) sees each firing, even one that re-fires a trigger still set.
  std::uint32_t FireCount(int id) const;
  // Grows by one at every ResetAll, so a watcher knows every parameter went back to its default.
  std::uint32_t resets() const { return resets_; }

  bool Has(int id) const { return Find(id) != nullptr; }
  // Type of a known parameter; Float for unknown ids.
  AnimatorParameterType TypeOf(int id) const;
  // Forgets every parameter: all read as defaults again, damping velocities included.
  void ResetAll() {
    params_.clear();
    ++resets_;
  }

 private:
  struct Param {
    int id;
    AnimatorParameterType type;
    float value = 0.f;        // float value, or 1/0 for bools and triggers
    float velocity = 0.f;     // damping state of a float
    std::uint32_t fired = 0;  // trigger: times set
  };
  const Param* Find(int id) const;
  // Finds or adds the parameter; a parameter written with another type takes that type (and starts from 0).
  Param& Slot(int id, AnimatorParameterType type);

  std::vector<Param> params_;  // a handful per animator: a flat list beats a map
  std::uint32_t resets_ = 0;
};

}  // namespace engine
