#pragma once
// One procedural animation of a model (assets/animations, see docs/animations.md): tracks that turn, move or scale
// named parts of the model, each either keyed (values at times, eased between) or a wave (a sine about a base value).
// Values are offsets from the part's rest pose: degrees added to its rotation, units added to its pivot, factors on
// its scale. Plain data, read by AnimationReader and played by ClipPlayer.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace engine {

enum class ClipChannel { Rotate, Move, Scale };

struct ClipKey {
  float time = 0.f;             // seconds from the clip's start
  glm::vec3 value{0.f};         // the offset at that time
  Ease ease = Ease::InOutSine;  // how the value moves from the previous key to this one
};

// base + amplitude * sin(2 pi (t / period + phase)).
struct ClipWave {
  glm::vec3 amplitude{0.f};
  glm::vec3 base{0.f};
  float period = 1.f;  // seconds
  float phase = 0.f;   // in periods
};

struct ClipTrack {
  std::string part;  // a part or anchor of the model
  int slot = -1;     // index of `part` in AnimationSet::parts
  ClipChannel channel = ClipChannel::Rotate;
  std::vector<ClipKey> keys;  // in time order; empty when the track is a wave
  std::optional<ClipWave> wave;

  // The track's value `t` seconds into its clip (keys hold their first and last value outside their span).
  glm::vec3 Sample(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds; a looping clip repeats after it, another holds its last pose
  bool loop = false;
  std::vector<ClipTrack> tracks;
};

}  // namespace engine
