#pragma once
// Builds the map item's marker layer: a screen-space canvas under the screens holding the two anchors that bound the
// markers (the screen inset by the safe margin, so markers clear rounded corners and notches at every screen shape)
// and one coloured arrow per NPC slot, hidden until the map is used.
#include "engine/scene/World.h"

class IndicatorManager;

class IndicatorLayout {
 public:
  static constexpr int kIndicatorCount = 10;
  static constexpr float kSafeMargin = 44.f;  // canvas units from every screen edge to a marker's centre
  static constexpr int kSortingOrder = -10;   // over the stage, under every screen

  static IndicatorManager& Build(engine::World& world);
};
