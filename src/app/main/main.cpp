// crewfall: entry point. Parses the command line and hands over to the headless run, the window or a tool command.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "ads/AdsBehaviour.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/PlayWindowed.h"
#include "app/commands/AssetsCheckCommand.h"
#include "app/commands/RenderIconsCommand.h"
#include "app/commands/SaveShowCommand.h"
#include "app/viewer/StageViewer.h"
#include "data/RemoteServices.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/util/Log.h"

namespace {

// That is 54,000 frames, at 60 frames a second.
constexpr int kFramesPerAttemptCap = 60 * 60 * 15;  // fifteen minutes of play

// Returns the exit code: the tools, the viewer and the window supply their own, a failed headless
// run gives 1, and a mode outside the cases falls through to 2.
int Run(const CommandLine& cl) {
  switch (cl.mode) {
    case CommandLine::Mode::Help:
      std::cout << UsageText();
      return 0;
    case CommandLine::Mode::Headless: {
      // An explicit frame count wins, even 0. Otherwise 3 stages give 162,000 frames, and no
      // stages give 600.
      HeadlessOptions run;
      // Attempts asked for without a frame limit get a generous one, so a stuck game still ends.
      run.frames = cl.frames >= 0 ? cl.frames : cl.stages > 0 ? cl.stages * kFramesPerAttemptCap : 600;
      run.stages = cl.stages;
      run.seed = cl.seed;
      run.useOwnDataFolder = !cl.dataDir.empty();
      run.width = cl.width;
      run.height = cl.height;
      run.harness = HarnessOptionsOf(cl);
      // std::endl flushes, so each attempt's line appears while the run is still going.
      run.harness.onAttemptLine = [](const std::string& line) { std::cout << line << std::endl; };
      HeadlessResult r = RunHeadless(run);
      if (!r.error.empty()) {
        std::cerr << "crewfall: " << r.error << "\n";
        return 1;
      }
      std::cout << r.summary << "\n";
      return 0;
    }
    case CommandLine::Mode::AssetsCheck:
      return RunAssetsCheck(engine::AssetsFolder::Path(), std::cout, std::cerr);
    case CommandLine::Mode::RenderIcons:
      // Needs at least one entry in `rest`, since front() on an empty vector is undefined.
      return RunRenderIcons(cl.rest.front(), std::cout, std::cerr);
    case CommandLine::Mode::SaveShow:
      return RunSaveShow(cl.rest, std::cout, std::cerr);
    case CommandLine::Mode::View: {
      ViewerOptions options;
      options.stage = cl.rest.empty() ? std::string() : cl.rest.front();
      options.assetsDir = cl.assetsDir;
      options.screenshot = cl.screenshot;
      options.frames = cl.frames;
      options.fps = cl.fps;
      options.width = cl.width;
      options.height = cl.height;
      return RunStageViewer(options);
    }
    case CommandLine::Mode::Play:
      return PlayWindowed(cl);
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "crewfall: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  const CommandLine& cl = *parsed.options;
  // The overrides, the ads setting and the remote address are set before Run, so that every mode
  // starts with them in place.
  if (!cl.assetsDir.empty()) engine::AssetsFolder::SetOverride(cl.assetsDir);
  if (!cl.dataDir.empty()) engine::DataFolder::SetOverride(cl.dataDir);
  // Parse's result is dereferenced directly, so `cl.ads` must hold a value it accepts by this
  // point.
  AdsBehaviourSetting::Set(*AdsBehaviourSetting::Parse(cl.ads));
  RemoteServices::SetAddress(cl.remoteConfig);

  // Counting from here leaves out error lines logged before the mode started.
  const std::uint64_t errorsBefore = engine::Log::ErrorLineCount();
  const int code = Run(cl);
  const std::uint64_t errorLines = engine::Log::ErrorLineCount() - errorsBefore;
  // Strict mode only turns a success into a failure; a run that already failed keeps its own exit
  // code.
  if (cl.strict && code == 0 && errorLines > 0) {
    std::cerr << "crewfall: --strict: " << errorLines << (errorLines == 1 ? " error line was" : " error lines were")
              << " logged\n";
    return kStrictFailureExitCode;
  }
  return code;
}
