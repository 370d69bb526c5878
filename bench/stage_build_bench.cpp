// One stage build as a player meets it, in the whole game booted headless: from the Init request to Ready on the
// largest authored stage (eight crewmates), with the menu's stage in place before. The build waits on purpose
// (about 1.5 s of game clock between its steps, so the loading bar moves); those frames cost what any frame costs.
// The figure is the time of the build's frames beyond that: the summed frame times minus as many idle frames, each
// idle frame measured just before in the same world. One iteration is one build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/MainScene.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/util/LogCapture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWinsForLargestStage = 19;  // a normal attempt on the stage at position 19
constexpr int kIdleFrames = 60;

using Clock = std::chrono::steady_clock;

double TimedFrames(engine::World& world, int n) {
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) world.Frame(kFrame);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_StageBuildBeyondItsWaits(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "crewfall-stage-build-bench";
  std::filesystem::remove_all(folder);
  engine::DataFolder::SetOverride(folder.string());
  engine::LogCapture quiet;  // the first launch's missing-save warning and the state log lines
  {
    engine::World world;
    world.system<engine::Input>().state().SetScreenSize(1280, 720);
    if (std::string error = MainScene::Build(world, {}); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    world.Frame(kFrame);
    if (GameStateManager::CurrentState() == GameState::None) {
      GameStateManager::LoadMain();
      GameStateManager::Idle();
    }
    int frames = 0;
    double beyond = 0.0;
    for (auto _ : state) {
      GameStateManager::Idle({}, true);
      const double idle = TimedFrames(world, kIdleFrames) / kIdleFrames;
      DataManager::UserData()->totalWin = kWinsForLargestStage;
      GameStateManager::LoadGame();
      world.Frame(kFrame);
      if (GameStateManager::CurrentState() == GameState::LoadGame) GameStateManager::Init();
      const auto start = Clock::now();
      int n = 0;
      while (GameStateManager::CurrentState() != GameState::Ready && n < 1200) world.Frame(kFrame), ++n;
      const double spent = std::chrono::duration<double>(Clock::now() - start).count();
      if (GameStateManager::CurrentState() != GameState::Ready) {
        state.SkipWithError("the build did not reach Ready");
        break;
      }
      const double work = std::max(spent - n * idle, 0.0);
      state.SetIterationTime(work);
      beyond += work;
      frames += n;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["beyond_ms"] = benchmark::Counter(beyond * 1000.0, benchmark::Counter::kAvgIterations);
    world.Quit();
  }
  engine::DataFolder::SetOverride("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StageBuildBeyondItsWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
