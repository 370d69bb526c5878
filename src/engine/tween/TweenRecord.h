#pragma once
// The state of one tween, delayed call or sequence, owned by its TweenManager and reached from handles by id.
// Internal to the tween module: game code uses Tween / Sequence handles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"

namespace engine::detail {

enum class TweenKind {
  Value,     // component-wise interpolation of 1..4 floats
  Rotation,  // quaternion slerp
  Shake,     // start value plus a random zig-zag that ends back at the start
  Punch,     // start value plus a decaying oscillation that ends back at the start
  Call,      // no value: a delayed call
  Sequence,  // a timeline of child records
};

struct TweenRecord;

// One entry of a sequence's timeline.
struct SequenceItem {
  enum class Place { Append, Join, Insert, Interval, Callback };
  Place place = Place::Append;
  TweenRecord* child = nullptr;    // Append, Join, Insert
  std::function<void()> callback;  // Callback
  float amount = 0.f;              // Insert: position; Interval: length (seconds)
  double position = 0.0;           // laid out when the sequence starts
  double fed = 0.0;                // seconds of the timeline handed to the child so far
  bool done = false;
};

struct TweenRecord {
  std::uint64_t id = 0;
  TweenKind kind = TweenKind::Value;
  int components = 0;

  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  float start[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  float from[4] = {0, 0, 0, 0};
  bool hasFrom = false;
  bool relative = false;

  float duration = 0.f;  // seconds
  float delay = 0.f;     // seconds, before the start values are taken
  Ease ease = kDefaultEase;
  bool unscaled = false;  // real time instead of the game clock

  const void* target = nullptr;
  std::string stringId;
  std::function<bool()> alive;
  std::function<void()> onStart, onUpdate, onComplete;
  std::function<void()> call;  // Call: the delayed action, before onComplete

  // Shake: offsets of the path's corners (first and last are zero). Punch: offset, vibrato and elasticity.
  std::vector<glm::vec3> path;
  glm::vec3 punch{0.f};
  int vibrato = 10;
  float elasticity = 1.f;

  std::vector<SequenceItem> items;  // Sequence
  double length = 0.0;              // Sequence: laid-out length of the timeline
  bool laidOut = false;             // Sequence: positions fixed and items sorted (at its start)

  TweenRecord* parent = nullptr;  // the sequence that drives this one
  double delayElapsed = 0.0;
  double elapsed = 0.0;  // seconds since the start (after the delay)
  bool started = false;
  bool paused = false;
  bool killed = false;     // finished, killed or dropped; erased at the next safe point
  bool finishing = false;  // inside a kill-completing jump to the end
};

}  // namespace engine::detail
