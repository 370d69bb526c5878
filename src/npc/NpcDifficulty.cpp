/*
 * Interpolates between two values along a curve kept per world, which SetCurve replaces and
 * GetDiff reads.
 */
#include "npc/NpcDifficulty.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace {
struct CurveStatics {
  NpcDifficulty::Curve curve;
};
}  // namespace

void NpcDifficulty::SetCurve(Curve curve) { engine::World::Current().statics<CurveStatics>().curve = std::move(curve); }

float NpcDifficulty::GetDiff(float min, float max, float process) {
  const float t = std::clamp(process, 0.f, 1.f);
  const Curve& curve = engine::World::Current().statics<CurveStatics>().curve;
  // Min may exceed max: 4, 2 and a linear 0.25 give 3.5.
  return min + (max - min) * (curve ? curve(t) : t);
}
