/*
 * Turns the parsed options into a seeded world, fills it step by step (harness, main scene,
 * preview stage, screen probe) and hands it to the window loop, whose result is returned. A
 * preparation or scene error is printed and gives 1; a build without a window gives 2.
 */
#include "app/PlayWindowed.h"

#include <iostream>

#include "app/MainScene.h"
#include "app/ScreenProbe.h"
#include "app/StagePreview.h"
#include "app/harness/Harness.h"
#include "engine/scene/World.h"
#if CREWFALL_HAS_WINDOW
#include "engine/window/RunWindowed.h"
#endif

int PlayWindowed(const CommandLine& options) {
#if CREWFALL_HAS_WINDOW
  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.realWallClock = true;
  engine::World world(worldOptions);
  HarnessOptions harness = HarnessOptionsOf(options);
  // std::endl flushes each line, so a program reading this output through a pipe sees it at once.
  harness.onAttemptLine = [](const std::string& line) { std::cout << line << std::endl; };
  if (std::string error = Harness::Prepare(world, harness); !error.empty()) {
    std::cerr << "crewfall: " << error << "\n";
    return 1;
  }
  MainSceneOptions sceneOptions;
  sceneOptions.headless = false;
  if (std::string error = MainScene::Build(world, sceneOptions); !error.empty()) {
    std::cerr << "crewfall: " << error << "\n";
    return 1;
  }
  StagePreview::Build(world);
  Harness::Attach(world, harness);
  world.system<ScreenProbe>();
  engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  // Negative counts become 0: -1 gives 0, 300 stays 300.
  window.frames = options.frames < 0 ? 0 : options.frames;
  window.fps = options.fps;
  window.screenshotPath = options.screenshot;
  return engine::RunWindowed(world, window);
#else
  (void)options;
  std::cerr << "crewfall: this build has no window; run with --headless\n";
  return 2;
#endif
}
