#pragma once
// The screen controller that runs start-up and shows each state's screens, with the splash and the loading view.
// Built last: its start-up sequence begins once every other manager of the scene exists.
#include <string>

#include "engine/scene/World.h"

class FlowSetup {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
