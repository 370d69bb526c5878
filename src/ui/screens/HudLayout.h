#pragma once
// The screens around a stage: the main menu, the stage screen with its buttons, info panel and alert, and the
// rating prompt, built from the engine's widgets under the UIManager's canvas.
#include <string>

#include "engine/scene/World.h"

class HudLayout {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
