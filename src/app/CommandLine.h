#pragma once
// The options of the crewfall executable and their parsing. Unknown options are errors, so typos do not pass silently.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Play, Headless, Help, AssetsCheck, SaveShow, View, RenderIcons };
  Mode mode = Mode::Play;
  int frames = -1;  // -1: run until quit (window) / 600 (headless)
  std::uint64_t seed = 1;
  std::string assetsDir;          // empty: the built-in assets folder
  std::string dataDir;            // empty: the player's data folder
  std::string screenshot;         // write a PNG of the last frame, then exit
  std::string ads = "fill";       // the local advert network's behaviour: fill nofill fail early-close off
  std::string remoteConfig;       // remote configuration address; empty: remote-config.json in the data folder
  std::vector<std::string> rest;  // positional arguments of a sub-command
  int fps = -1;                   // window frame cap; -1: the game's or the display's rate, 0: uncapped
  int width = 1280;
  int height = 720;
  bool strict = false;    // any error line makes the run fail (soak runs, CI)
  std::string trace;      // write the run's trace (JSON Lines) to this file
  std::string input;      // play this input script
  bool debug = false;     // turn the debug switch on (developer shortcuts)
  bool autoplay = false;  // the bot plays
  int stages = -1;        // with --autoplay: level attempts to play; -1: until --frames
};

// The exit code of a strict run that logged error lines (a run's own failure keeps its own code).
constexpr int kStrictFailureExitCode = 3;

struct ParseResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
