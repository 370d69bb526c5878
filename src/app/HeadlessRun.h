#pragma once
// Runs the main scene without a window on the virtual clock and reports one summary line.
#include <cstdint>
#include <string>

struct HeadlessResult {
  int frames = 0;
  double gameTime = 0.0;
  std::string summary;  // the line the executable prints
};

HeadlessResult RunHeadless(int frames, std::uint64_t seed);
