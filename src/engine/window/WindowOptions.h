#pragma once
// How the game's window opens and runs, filled from the command line by FromArgs:
//   --width N --height N   drawing size in pixels (default 1280 x 720)
//   --portrait             swap width and height (phone held upright)
//   --hidden               no visible window (tests, capture)
//   --gles                 ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core
//   --no-audio             keep the silent headless sound backend
//   --frames N             stop after N frames
//   --screenshot FILE      write a PNG of the last frame (frame N with --frames, else the first) and stop
//   --fixed-dt S           advance every frame by S seconds instead of the real time (reproducible runs)
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool portrait = false;
  bool hidden = false;
  bool gles = false;
  bool audio = true;
  std::string title = "crewfall";
  int frames = 0;  // 0: until the window closes or the game quits
  std::string screenshotPath;
  float fixedDeltaTime = 0.f;  // 0: real time

  int drawWidth() const { return portrait ? height : width; }
  int drawHeight() const { return portrait ? width : height; }

  // Reads the options above; arguments it does not know go to `rest` (program name excluded). False with a message
  // naming the option when one is malformed.
  static bool FromArgs(int argc, const char* const* argv, WindowOptions& out, std::vector<std::string>* rest = nullptr,
                       std::string* error = nullptr);
};

}  // namespace engine
