#pragma once
// Assembles the main scene: the framework objects every run has (state machine, main-thread queue, object pool), and
// the game's managers as they join. Used by the executable (window and headless) and by whole-game tests alike.
#include "engine/scene/World.h"

struct MainSceneOptions {
  bool headless = true;
};

class MainScene {
 public:
  static void Build(engine::World& world, const MainSceneOptions& options = {});
};
