#pragma once
// The live stage world's managers: gold pieces and their pool, chests and vents, buffs and the usable items.
#include <string>

#include "engine/scene/World.h"

class LiveWorldSetup {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
