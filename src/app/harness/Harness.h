#pragma once
// What a run adds around the game for the people who test it: the trace (--trace), scripted input (--input), the
// debug switch (--debug) and the autoplay bot with its attempt lines (--autoplay, --stages). The same in the window
// and headless.
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "engine/scene/World.h"

struct HarnessOptions {
  std::string tracePath;
  std::string inputPath;
  bool debug = false;
  bool autoplay = false;
  std::function<void(const std::string&)> onAttemptLine;  // each finished attempt (autoplay)
};

// The harness options a command line asks for (without an attempt line handler).
HarnessOptions HarnessOptionsOf(const CommandLine& commandLine);

class Harness {
 public:
  // Before the main scene is built, so that the trace hears the start-up. "" when ready, else what stops the run
  // (a malformed input script names its line; nothing has run yet).
  static std::string Prepare(engine::World& world, const HarnessOptions& options);
  // Once the main scene is built: the debug switch and the bot.
  static void Attach(engine::World& world, const HarnessOptions& options);
  // Level attempts finished since Attach (autoplay only; 0 otherwise), and their summary ("" without autoplay).
  static int AttemptsDone(engine::World& world);
  static std::string AttemptSummary(engine::World& world);
};
