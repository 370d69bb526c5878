#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1). Every tween that names no
// ease uses kDefaultEase, the one global default.
#include <array>

#include "engine/util/EnumNames.h"

namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to 0..1; the ends are exact.
float EaseValue(Ease ease, float t);

constexpr std::array<EnumName<Ease>, 10> EnumNames(Ease) {
  return {{{Ease::Linear, "Linear"},
           {Ease::InSine, "InSine"},
           {Ease::OutSine, "OutSine"},
           {Ease::InOutSine, "InOutSine"},
           {Ease::InQuad, "InQuad"},
           {Ease::OutQuad, "OutQuad"},
           {Ease::InOutQuad, "InOutQuad"},
           {Ease::InCubic, "InCubic"},
           {Ease::OutCubic, "OutCubic"},
           {Ease::InOutCubic, "InOutCubic"}}};
}

}  // namespace engine
