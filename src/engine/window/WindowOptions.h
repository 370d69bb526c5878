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
//   --fps N                at most N frames a second (0: as fast as it goes, no vsync); default the game's own
//                          target rate, else the display's refresh rate, 60 where there is none (offscreen)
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
  int fps = kFpsDefault;       // frame cap; kFpsDefault: see FrameRate(); 0: uncapped

  static constexpr int kFpsDefault = -1;
  // The frame rate used where neither the options nor the game name one and the display has no refresh rate.
  static constexpr int kFallbackFps = 60;

  int drawWidth() const { return portrait ? height : width; }
  int drawHeight() const { return portrait ? width : height; }
  // The frame cap in force: `fps` when given, else the game's target rate (`gameTarget` > 0), else the display's
  // refresh rate (`displayRefresh` > 0), else kFallbackFps. 0 means uncapped.
  int FrameRate(int gameTarget, int displayRefresh) const;

  // Reads the options above; arguments it does not know go to `rest` (program name excluded). False with a message
  // naming the option when one is malformed.
  static bool FromArgs(int argc, const char* const* argv, WindowOptions& out, std::vector<std::string>* rest = nullptr,
                       std::string* error = nullptr);
};

}  // namespace engine
