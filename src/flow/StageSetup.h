#pragma once
// The gameplay side of the main scene: the stage controller, the impostor with its steering and camera, and the
// pools and managers a stage is built with.
#include <string>

#include "engine/scene/World.h"

class StageSetup {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
