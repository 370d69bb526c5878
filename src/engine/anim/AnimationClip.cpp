/*
 * Computes a track's offset at a given time, from its wave if it has one and otherwise by easing
 * between the two keys around that time.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

glm::vec3 ClipTrack::Sample(float t) const {
  if (wave) return wave->base + wave->amplitude * std::sin(glm::two_pi<float>() * (t / wave->period + wave->phase));
  if (keys.empty()) return channel == ClipChannel::Scale ? glm::vec3(1.f) : glm::vec3(0.f);
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const ClipKey& to = keys[i];
    if (t > to.time) continue;
    const ClipKey& from = keys[i - 1];
    const float span = to.time - from.time;
    // For keys at 1 s and 3 s, t = 1.5 gives u = 0.25.
    const float u = span > 0.f ? (t - from.time) / span : 1.f;
    return glm::mix(from.value, to.value, EaseValue(to.ease, u));
  }
  return keys.back().value;
}

}  // namespace engine
