/*
 * Turns command-line arguments into window options and settles the frame cap. FromArgs walks the
 * arguments once, with ReadInt and ReadSeconds checking the numbers, and stops at the first
 * malformed option. Options read before that point stay in `out`, so a caller should not use it
 * after a false return.
 */
#include "engine/window/WindowOptions.h"

#include <cstdlib>

namespace engine {

namespace {

// The whole text must be a number: "12px" fails because parsing stops at the p, and an empty text
// because nothing was read. The upper bound also keeps the long within an int. `out` is written
// only on success.
bool ReadInt(const char* text, int min, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || end == text || v < min || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

// Adds up digits by hand: "0.25" gives 0, then 2 x 0.1, then 5 x 0.01. Signs, exponents and a
// second point are refused.
bool ReadSeconds(const char* text, float& out) {
  // Decimal point only, whatever the C locale says.
  double value = 0.0, scale = 1.0;
  bool dot = false, digits = false;
  for (const char* c = text; *c; ++c) {
    if (*c == '.' && !dot) {
      dot = true;
    } else if (*c >= '0' && *c <= '9') {
      digits = true;
      if (dot)
        value += (*c - '0') * (scale *= 0.1);
      else
        value = value * 10.0 + (*c - '0');
    } else {
      return false;
    }
  }
  if (!digits || value <= 0.0 || value > 1.0) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace

int WindowOptions::FrameRate(int gameTarget, int displayRefresh) const {
  // Zero counts as given, so an explicit 0 stays uncapped instead of falling through to the game's
  // rate.
  if (fps >= 0) return fps;
  if (gameTarget > 0) return gameTarget;
  return displayRefresh > 0 ? displayRefresh : kFallbackFps;
}

bool WindowOptions::FromArgs(int argc, const char* const* argv, WindowOptions& out, std::vector<std::string>* rest,
                             std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves `i` past it, so a value is never read as an option; null
    // at the end of the line.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--width" || arg == "--height") {
      const char* v = value();
      int n = 0;
      if (!v || !ReadInt(v, 16, n)) return fail(arg + ": expected a number of pixels (16 or more)");
      (arg == "--width" ? out.width : out.height) = n;
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v || !ReadInt(v, 1, out.frames)) return fail("--frames: expected a number of frames (1 or more)");
    } else if (arg == "--screenshot") {
      const char* v = value();
      if (!v || !*v) return fail("--screenshot: expected a file name");
      out.screenshotPath = v;
    } else if (arg == "--fixed-dt") {
      const char* v = value();
      if (!v || !ReadSeconds(v, out.fixedDeltaTime)) return fail("--fixed-dt: expected seconds, above 0 and at most 1");
    } else if (arg == "--fps") {
      const char* v = value();
      if (!v || !ReadInt(v, 0, out.fps) || out.fps > 1000)
        return fail("--fps: expected frames per second, 0 (uncapped) to 1000");
    } else if (arg == "--portrait") {
      out.portrait = true;
    } else if (arg == "--hidden") {
      out.hidden = true;
    } else if (arg == "--gles") {
      out.gles = true;
    } else if (arg == "--no-audio") {
      out.audio = false;
    } else if (rest) {
      rest->push_back(arg);
    }
  }
  return true;
}

}  // namespace engine
