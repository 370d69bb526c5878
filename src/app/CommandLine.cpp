/*
 * Turns the program's arguments into a set of options or an error message, and supplies the help
 * text. A subcommand is recognised only as the first argument; after it, options are read from
 * left to right, and a repeated option overwrites its earlier value. The first error ends the
 * parse, and options are handed over only when the whole line was accepted. Nothing is put into
 * effect here.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "ads/AdsBehaviour.h"

namespace {

// Accepts the whole text or nothing, and writes out only on success. "60" gives 60, while "60x"
// stops at the x and is refused, as are an empty text and a lone "-". Both bounds are inclusive.
// Leading spaces and a plus sign pass, because strtoll takes them.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

// The ranges and defaults quoted here are plain text, so a change to an option in ParseCommandLine
// has to be repeated by hand.
std::string UsageText() {
  return "Usage: crewfall [options]\n"
         "       crewfall assets check [--assets DIR]\n"
         "       crewfall save show [FILE] [--data-dir DIR]\n"
         "       crewfall view [STAGE] [--assets DIR] [--screenshot FILE --frames N]\n"
         "       crewfall render-icons DIR   (the shop's skin and weapon pictures: DIR/skins, DIR/weapons)\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window on the virtual clock (1/60 s per frame)\n"
         "  --frames N          number of frames to run (headless default 600); with --screenshot, the frame to "
         "capture\n"
         "  --seed S            seed of the game's random source (default 1)\n"
         "  --assets DIR        read content from DIR instead of the built-in assets folder\n"
         "  --data-dir DIR      keep the saved game and settings in DIR instead of ~/.local/share/crewfall\n"
         "  --screenshot FILE   write a PNG of frame N and exit (window; SDL_VIDEODRIVER=offscreen needs no display)\n"
         "  --fps N             at most N frames a second in a window (0: uncapped, no vsync; default the game's own\n"
         "                      rate, else the display's refresh rate, 60 without a display)\n"
         "  --size WxH          screen size in pixels, of the window or the headless screen (default 1280x720)\n"
         "  --strict            exit with status 3 when any error line was logged (soak runs, CI); without it,\n"
         "                      error lines do not change the exit status\n"
         "  --ads MODE          how adverts answer: fill (default), nofill, fail, early-close or off\n"
         "  --remote-config URL fetch the remote configuration over http(s) from URL (default: the data folder's\n"
         "                      remote-config.json, if any)\n"
         "  --trace FILE        write what happens (states, events, sounds, log, panels, time scale) to FILE as JSON\n"
         "                      Lines (docs/trace-format.md)\n"
         "  --input FILE        play the input script FILE (down, move, up, drag, key, press; docs/trace-format.md)\n"
         "  --debug             turn the debug switch on (kept in the settings): Space wins and V starts a vote\n"
         "                      while a stage is live\n"
         "  --autoplay          a bot plays through the same touches as a person\n"
         "  --stages N          with --autoplay: play N level attempts, print one line each and a summary, then end\n"
         "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  ParseResult result;
  // Hands back a copy of result holding the message, while cl, with whatever was parsed so far, is
  // dropped.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  size_t i = 0;
  if (i < args.size() && args[i] == "assets") {
    // The length is tested first, so a bare "assets" gives the hint instead of reading past the
    // end.
    if (i + 1 >= args.size() || args[i + 1] != "check")
      return fail("unknown command: assets (did you mean 'assets check'?)");
    cl.mode = CommandLine::Mode::AssetsCheck;
    i += 2;
  } else if (i < args.size() && args[i] == "save") {
    if (i + 1 >= args.size() || args[i + 1] != "show") return fail("unknown command: save (did you mean 'save show'?)");
    cl.mode = CommandLine::Mode::SaveShow;
    i += 2;
  } else if (i < args.size() && args[i] == "view") {
    cl.mode = CommandLine::Mode::View;
    i += 1;
  } else if (i < args.size() && args[i] == "render-icons") {
    if (i + 1 >= args.size()) return fail("render-icons needs a folder to write the pictures into");
    cl.mode = CommandLine::Mode::RenderIcons;
    // The folder is taken here because the loop below accepts loose arguments only for save show
    // and view.
    cl.rest.push_back(args[i + 1]);
    i += 2;
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns the argument after the option and moves i onto it, so the loop's own step then skips
    // it: for "--frames 60", i goes from the option to "60" and on to the next option. At the end
    // of the line it returns null, which each caller turns into its own error. The value is not
    // inspected here and may start with a dash.
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      (void)name;
      return &args[++i];
    };
    long long n = 0;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later on the line still produces an error
      // instead of the help text.
      cl.mode = CommandLine::Mode::Help;
    } else if (a == "--strict") {
      cl.strict = true;
    } else if (a == "--headless") {
      // Only Play becomes Headless: "view --headless" stays in View, and a --help given earlier
      // stays Help.
      if (cl.mode == CommandLine::Mode::Play) cl.mode = CommandLine::Mode::Headless;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v || !ParseInt(*v, 0, 100000000, n)) return fail("--frames needs a whole number of frames (0 or more)");
      // The upper bound of 100000000 fits an int, so the cast keeps the value.
      cl.frames = static_cast<int>(n);
    } else if (a == "--fps") {
      const std::string* v = value("--fps");
      if (!v || !ParseInt(*v, 0, 1000, n)) return fail("--fps needs frames per second, 0 (uncapped) to 1000");
      cl.fps = static_cast<int>(n);
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v || !ParseInt(*v, 0, 0x7fffffffffffffffLL, n)) return fail("--seed needs a whole number (0 or more)");
      // The lower bound of 0 keeps negative numbers out, so the cast to unsigned does not change
      // the value.
      cl.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--assets") {
      const std::string* v = value("--assets");
      if (!v) return fail("--assets needs a folder");
      cl.assetsDir = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return fail("--data-dir needs a folder");
      cl.dataDir = *v;
    } else if (a == "--ads") {
      const std::string* v = value("--ads");
      if (!v || !AdsBehaviourSetting::Parse(*v)) return fail("--ads needs one of fill, nofill, fail, early-close, off");
      // The word itself is stored, not the parsed mode, so whoever reads cl.ads has to parse it
      // again.
      cl.ads = *v;
    } else if (a == "--remote-config") {
      const std::string* v = value("--remote-config");
      if (!v || (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0))
        return fail("--remote-config needs an http:// or https:// address");
      cl.remoteConfig = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return fail("--screenshot needs a file name");
      cl.screenshot = *v;
    } else if (a == "--trace") {
      const std::string* v = value("--trace");
      if (!v) return fail("--trace needs a file name");
      cl.trace = *v;
    } else if (a == "--input") {
      const std::string* v = value("--input");
      if (!v) return fail("--input needs a file name");
      cl.input = *v;
    } else if (a == "--debug") {
      cl.debug = true;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--stages") {
      const std::string* v = value("--stages");
      // The minimum of 1 lets the check after the loop treat a count above 0 as the sign that the
      // option was given.
      if (!v || !ParseInt(*v, 1, 1000000, n)) return fail("--stages needs a number of level attempts (1 or more)");
      cl.stages = static_cast<int>(n);
    } else if (a == "--size") {
      const std::string* v = value("--size");
      // Splits at the first x: "1280x720" gives position 4, then "1280" and "720". A second x
      // stays in the height part, where ParseInt refuses it.
      auto x = v ? v->find('x') : std::string::npos;
      long long w = 0, h = 0;
      // The tests for a missing value and a missing x must stay ahead of the substr calls, which
      // need both. Each side may be 64 to 16384 pixels.
      if (!v || x == std::string::npos || !ParseInt(v->substr(0, x), 64, 16384, w) ||
          !ParseInt(v->substr(x + 1), 64, 16384, h))
        return fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
      cl.width = static_cast<int>(w);
      cl.height = static_cast<int>(h);
    } else if (!a.empty() && a[0] == '-') {
      return fail("unknown option: " + a);
    } else if (cl.mode == CommandLine::Mode::SaveShow || cl.mode == CommandLine::Mode::View) {
      // Kept in the order given; how many there are is not checked here.
      cl.rest.push_back(a);
    } else {
      return fail("unexpected argument: " + a);
    }
  }
  // Waits until the loop has ended so that the two options may come in either order: "--stages 5
  // --autoplay" is as good as the reverse.
  if (cl.stages > 0 && !cl.autoplay) return fail("--stages needs --autoplay (the bot plays the attempts)");
  result.options = cl;
  return result;
}
