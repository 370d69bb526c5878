#pragma once
// Runs the main scene without a window on the virtual clock and reports one summary line.
#include <cstdint>
#include <functional>
#include <string>

#include "app/harness/Harness.h"

struct HeadlessResult {
  int frames = 0;
  double gameTime = 0.0;
  int attempts = 0;     // level attempts the bot finished
  std::string summary;  // the line the executable prints
  std::string error;    // set when the scene (or the run's trace or input script) could not be set up
};

struct HeadlessOptions {
  int frames = 600;  // at most this many frames
  int stages = -1;   // with autoplay: end after this many level attempts
  std::uint64_t seed = 1;
  bool useOwnDataFolder = false;
  int width = 1280;
  int height = 720;
  HarnessOptions harness;
};

// Without a data folder of the caller's choosing (`useOwnDataFolder` false), the run keeps its saved game in a
// throwaway folder, so a headless run never touches the player's progress.
// The screen is `width` x `height` pixels, landscape by its shape.
HeadlessResult RunHeadless(int frames, std::uint64_t seed, bool useOwnDataFolder = false, int width = 1280,
                           int height = 720);
HeadlessResult RunHeadless(const HeadlessOptions& options);
