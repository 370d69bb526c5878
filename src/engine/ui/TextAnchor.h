#pragma once
// Where content sits inside a rectangle: the alignment of texts and of the children of a layout group.
// Fractions run from the left (x) and from the bottom (y), 0..1.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/TextStyle.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// (0, 1) for UpperLeft, (0.5, 0.5) for MiddleCenter, (1, 0) for LowerRight.
inline glm::vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}
inline TextAlignH AnchorAlignH(TextAnchor a) { return static_cast<TextAlignH>(static_cast<int>(a) % 3); }
inline TextAlignV AnchorAlignV(TextAnchor a) { return static_cast<TextAlignV>(static_cast<int>(a) / 3); }

// Names for content files.
inline std::vector<std::pair<std::string, TextAnchor>> TextAnchorNames() {
  return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
          {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
          {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
          {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
          {"LowerRight", TextAnchor::LowerRight}};
}

}  // namespace engine
