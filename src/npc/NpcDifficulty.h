#pragma once
// The stage-difficulty curve as the NPC view areas read it: GetDiff(min, max, process) = min + (max - min) × the
// curve at process clamped to 0..1. The curve is linear until the stage flow hands over the authored one (per world).
#include <functional>

class NpcDifficulty {
 public:
  using Curve = std::function<float(float)>;
  // An empty curve goes back to the linear one.
  static void SetCurve(Curve curve);
  static float GetDiff(float min, float max, float process);
};
