/*
 * Maps linear tween progress to eased progress, with one stateless formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
  // Written as a negation so that NaN also gives 0.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  constexpr float kHalfPi = 1.57079632679489662f;
  constexpr float kPi = 3.14159265358979324f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.f - std::cos(t * kPi));
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.f * t * t;
      // The second half mirrors the first, with u falling from 1 to 0: t = 0.75 gives u = 0.5 and
      // a result of 0.875.
      const float u = 2.f - 2.f * t;
      return 1.f - 0.5f * u * u;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 2.f - 2.f * t;
      return 1.f - 0.5f * u * u * u;
    }
  }
  return t;
}

}  // namespace engine
