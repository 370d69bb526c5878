/*
 * Plays the main scene for a limited number of frames at a fixed step, then condenses the outcome
 * into one line. The harness is prepared before the scene is built and attached after it, and a
 * failure in preparing or building returns early with only the error set.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/MainScene.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"

namespace {

// A data folder of the run's own, removed when the run ends.
class ThrowawayDataFolder {
 public:
  ThrowawayDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crewfall-headless-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string rather than a constant.
    if (char* made = ::mkdtemp(pattern.data())) {
      path_ = made;
      engine::DataFolder::SetOverride(path_);
    }
  }
  ~ThrowawayDataFolder() {
    if (path_.empty()) return;
    engine::DataFolder::SetOverride("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  ThrowawayDataFolder(const ThrowawayDataFolder&) = delete;
  ThrowawayDataFolder& operator=(const ThrowawayDataFolder&) = delete;

 private:
  std::string path_;
};

}  // namespace

HeadlessResult RunHeadless(int frames, std::uint64_t seed, bool useOwnDataFolder, int width, int height) {
  HeadlessOptions options;
  options.frames = frames;
  options.seed = seed;
  options.useOwnDataFolder = useOwnDataFolder;
  options.width = width;
  options.height = height;
  return RunHeadless(options);
}

HeadlessResult RunHeadless(const HeadlessOptions& run) {
  // Declared before the world, so it is destroyed after it: the folder is still there while the
  // world is torn down.
  std::optional<ThrowawayDataFolder> throwaway;
  if (!run.useOwnDataFolder) throwaway.emplace();
  engine::WorldOptions options;
  options.seed = run.seed;
  engine::World world(options);
  HeadlessResult result;
  // The trace and the script come first: the trace hears the whole start-up.
  result.error = Harness::Prepare(world, run.harness);
  if (!result.error.empty()) return result;
  world.system<engine::Input>().state().SetScreenSize(run.width, run.height);
  result.error = MainScene::Build(world, {});
  if (!result.error.empty()) return result;
  Harness::Attach(world, run.harness);
  constexpr float kFrame = 1.f / 60.f;
  // Game time advances by the fixed step, not by the real clock: 600 frames are 10 seconds of play
  // however fast they run.
  for (int i = 0; i < run.frames && !world.quitRequested(); ++i) {
    world.Frame(kFrame);
    // Checked after each frame, so the run ends on the very frame that completes the last attempt;
    // with `stages` at -1 only the frame limit or a quit ends it.
    if (run.stages > 0 && Harness::AttemptsDone(world) >= run.stages) break;
  }
  // The results and the game state are read before Quit, while the world is still running.
  result.frames = world.time().frameCount();
  result.gameTime = world.time().timeAsDouble();
  result.attempts = Harness::AttemptsDone(world);
  char line[256];
  std::snprintf(line, sizeof line, "crewfall headless: frames=%d game_time=%.3f seed=%llu state=%s", result.frames,
                result.gameTime, static_cast<unsigned long long>(run.seed),
                GameStateName(GameStateManager::CurrentState()));
  result.summary = line;
  if (run.harness.autoplay) result.summary += " " + Harness::AttemptSummary(world);
  world.Quit();
  return result;
}
