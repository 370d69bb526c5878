#pragma once
// Assembles the main scene: the framework objects every run has (state machine, main-thread queue, object pool), and
// the game's managers as they join. Used by the executable (window and headless) and by whole-game tests alike.
#include <string>

#include "engine/scene/World.h"

struct MainSceneOptions {
  bool headless = true;
};

class MainScene {
 public:
  // Returns "" when the scene is ready, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, const MainSceneOptions& options = {});
};
