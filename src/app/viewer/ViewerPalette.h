#pragma once
// The stage viewer's colours, shared by the markers in the scene and the legend that explains them, so the two
// cannot drift apart. RGBA 0..1, chosen to stay apart from each other on the light floor and under the blue overlay.
#include <glm/glm.hpp>

#include "world/WorkType.h"

struct ViewerPalette {
  static constexpr glm::vec4 kBackground{0.085f, 0.095f, 0.12f, 1.f};
  static constexpr glm::vec4 kFloor{0.80f, 0.78f, 0.73f, 1.f};
  static constexpr glm::vec4 kWall{0.30f, 0.34f, 0.43f, 1.f};
  static constexpr glm::vec4 kPlayerSpawn{0.16f, 0.86f, 0.33f, 1.f};
  static constexpr glm::vec4 kNpcSpawn{1.f, 0.50f, 0.12f, 1.f};
  static constexpr glm::vec4 kWait{0.93f, 0.93f, 0.98f, 1.f};
  static constexpr glm::vec4 kVent{0.16f, 0.15f, 0.20f, 1.f};
  static constexpr glm::vec4 kVentRing{0.78f, 0.32f, 1.f, 0.9f};
  static constexpr glm::vec4 kChest{0.55f, 0.32f, 0.14f, 1.f};
  static constexpr glm::vec4 kChestBand{0.95f, 0.74f, 0.22f, 1.f};
  static constexpr glm::vec4 kGold{1.f, 0.80f, 0.08f, 1.f};
  static constexpr glm::vec4 kGoldPole{1.f, 0.80f, 0.08f, 0.45f};
  static constexpr glm::vec4 kLabel{1.f, 1.f, 1.f, 1.f};
  static constexpr glm::vec4 kLabelShadow{0.f, 0.f, 0.f, 0.75f};
  static constexpr glm::vec4 kPanel{0.f, 0.f, 0.f, 0.55f};
  static constexpr glm::vec4 kError{0.75f, 0.08f, 0.08f, 0.88f};

  // The colour of a WORK point by its kind of work.
  static constexpr glm::vec4 Work(WorkType type) {
    switch (type) {
      case WorkType::FIX:
        return {0.92f, 0.22f, 0.20f, 1.f};
      case WorkType::TEA:
        return {0.62f, 0.40f, 0.22f, 1.f};
      case WorkType::SETTING:
        return {0.58f, 0.36f, 0.95f, 1.f};
      case WorkType::WATER:
        return {0.15f, 0.50f, 1.f, 1.f};
      case WorkType::LIGHTING:
        return {1.f, 0.95f, 0.45f, 1.f};
      case WorkType::CODE:
        return {0.05f, 0.78f, 0.70f, 1.f};
    }
    return {1.f, 1.f, 1.f, 1.f};
  }
};
