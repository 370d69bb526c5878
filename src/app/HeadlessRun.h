#pragma once
// Runs the main scene without a window on the virtual clock and reports one summary line.
#include <cstdint>
#include <string>

struct HeadlessResult {
  int frames = 0;
  double gameTime = 0.0;
  std::string summary;  // the line the executable prints
  std::string error;    // set when the scene could not be built
};

// Without a data folder of the caller's choosing (`useOwnDataFolder` false), the run keeps its saved game in a
// throwaway folder, so a headless run never touches the player's progress.
// The screen is `width` x `height` pixels, landscape by its shape.
HeadlessResult RunHeadless(int frames, std::uint64_t seed, bool useOwnDataFolder = false, int width = 1280,
                           int height = 720);
