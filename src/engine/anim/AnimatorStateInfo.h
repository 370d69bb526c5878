#pragma once
// What an animator layer is playing: the state's name id and how far into it (1 = one full length). Kept by the
// Animator for layer 0 only; the code that plays clips sets the state, the Animator advances the time.
#include <string_view>

#include "engine/anim/AnimatorParameters.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;       // AnimatorParameters::StringToHash of the state name; 0 = nothing played yet
  float normalizedTime = 0.f;  // lengths since the state started (grows past 1 while a looping state repeats)
  float length = 1.f;          // seconds of one pass, game clock

  bool IsName(std::string_view name) const { return shortNameHash == AnimatorParameters::StringToHash(name); }
};

}  // namespace engine
