// The game's start-up from an empty data folder to the main menu, headless: the main scene's assembly and every frame
// of the start-up sequence (the saved game, sounds, the remote configuration, adverts, the shops' fill, the menu).
// StartUpWork waives the one-second minimum splash, so it measures only the work beyond it; StartUpToMenu keeps it
// and adds the cost of the frames the splash stands for. Counters: the frames each run took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/MainScene.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/util/LogCapture.h"
#include "flow/GameUIManager.h"

namespace {

constexpr float kStartupFrame = 1.f / 60.f;
constexpr int kFrameLimit = 600;

struct EmptyDataFolder {
  EmptyDataFolder() : path(std::filesystem::temp_directory_path() / "crewfall-startup-bench") {
    engine::DataFolder::SetOverride(path.string());
  }
  ~EmptyDataFolder() {
    engine::DataFolder::SetOverride("");
    std::filesystem::remove_all(path);
  }
  void Clear() const {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  std::filesystem::path path;
};

void StartUp(benchmark::State& state, bool waiveMinimum) {
  engine::LogCapture quiet;  // the first launch's missing-save warning is expected
  EmptyDataFolder folder;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Clear();
    state.ResumeTiming();
    engine::WorldOptions options;
    options.seed = 1;
    auto world = std::make_unique<engine::World>(options);
    world->system<engine::Input>().state().SetScreenSize(1280, 720);
    if (!MainScene::Build(*world, {}).empty()) {
      state.SkipWithError("the main scene did not build");
      break;
    }
    if (waiveMinimum) GameUIManager::instance()->waitTimeForLoadAd = 0.f;
    frames = 0;
    while (GameStateManager::CurrentState() != GameState::Idle && frames < kFrameLimit) {
      world->Frame(kStartupFrame);
      ++frames;
    }
    state.PauseTiming();
    if (frames >= kFrameLimit) state.SkipWithError("the menu was not reached");
    world->Quit();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}

void StartUpWork(benchmark::State& state) { StartUp(state, true); }
void StartUpToMenu(benchmark::State& state) { StartUp(state, false); }

BENCHMARK(StartUpWork)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
