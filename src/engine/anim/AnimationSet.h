#pragma once
// Everything one kind of model can play (assets/animations/<Name>.json, see docs/animations.md): its clips and the
// states that choose among them from the animator's parameters. A state plays one clip, or blends several by a float
// parameter (idle, walk and run by "Speed"); it is entered when its trigger fires (and its conditions hold), or,
// without a trigger, whenever it is the first such state whose conditions hold. The engine gives no parameter a
// meaning of its own: the names come from the file. Plain data, read by AnimationReader, kept by AnimationLibrary.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimationCondition {
  enum class Test { IsTrue, IsFalse, Equals, Above, Below };
  std::string param;
  int paramId = 0;  // AnimatorParameters::StringToHash(param)
  Test test = Test::IsTrue;
  float value = 0.f;  // Equals: within half a unit (the game writes whole numbers as floats); Above/Below: strict
};

struct BlendPoint {
  float at = 0.f;  // the parameter's value where this clip plays alone
  int clip = -1;   // index into AnimationSet::clips
};

struct AnimationState {
  std::string name;
  int clip = -1;           // the clip played, or -1 for a blend
  std::string blendParam;  // a blend: the float that weighs its clips
  int blendParamId = 0;
  std::vector<BlendPoint> blend;  // by rising `at`
  std::string trigger;            // empty: chosen by its conditions
  int triggerId = 0;
  std::vector<AnimationCondition> when;
  std::string exitTrigger;  // a triggered state ends when this fires...
  int exitTriggerId = 0;
  std::vector<AnimationCondition> exitWhen;  // ...or when all of these hold
  std::string then;                          // after a triggered state ends: this state; empty: the conditions choose
  int thenState = -1;
  bool hold = false;      // a triggered state whose clip ended stays on its last pose
  std::string rateParam;  // the clip runs this float times faster (when above 0)
  int rateParamId = 0;
  float fade = 0.15f;  // seconds of cross-fade from the pose before

  bool triggered() const { return !trigger.empty(); }
};

struct AnimationSet {
  std::string name;   // the file name without ".json"
  std::string file;   // as shown to authors, e.g. "animations/Crewmate.json"
  std::string model;  // the model whose parts the clips turn (checked by `assets check`); may be empty
  std::vector<AnimationClip> clips;
  std::vector<AnimationState> states;  // at least one; the fallback when no state's conditions hold is the first
  std::vector<std::string> parts;      // every part some clip moves, in the order first met

  int FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
      if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
  }
  int FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
