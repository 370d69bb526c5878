// One stage build as a player meets it, in the whole game booted headless: from the Init request to Ready on the
// largest authored stage (eight crewmates), with the menu's stage in place before. The build waits on purpose
// (about 1.5 s of game clock between its steps, so the loading bar moves); those frames cost what any frame costs.
// The figure is the time of the build's frames beyond that: each frame's time above the median frame of the build,
// summed (all_frames_ms is every frame of the build in full, an upper bound). One iteration is one build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/MainScene.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/util/LogCapture.h"

namespace {

constexpr float kBuildFrame = 1.f / 60.f;
constexpr int kWinsForLargestStage = 19;  // a normal attempt on the stage at position 19
constexpr int kIdleFrames = 30;

using Clock = std::chrono::steady_clock;

double TimedFrames(engine::World& world, int n) {
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) world.Frame(kBuildFrame);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool AtMenuAfterStartUp() {
  return GameStateManager::CurrentState() == GameState::Idle && GameStateManager::LastState() == GameState::LoadMain;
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
    // The start-up sequence reaches the menu by itself, after its splash (a scene without the screens is taken there
    // by request).
    for (int i = 0; i < 300 && !AtMenuAfterStartUp(); ++i) world.Frame(kBuildFrame);
    if (!AtMenuAfterStartUp()) {
      GameStateManager::LoadMain();
      GameStateManager::Idle();
    }
    int frames = 0;
    double beyond = 0.0, total = 0.0;
    for (auto _ : state) {
      GameStateManager::Idle({}, true);
      TimedFrames(world, kIdleFrames);
      DataManager::UserData()->totalWin = kWinsForLargestStage;
      DataManager::UserData()->SetStage(kWinsForLargestStage);
      GameStateManager::LoadGame();
      // The loading view asks for Init by itself after a few frames.
      for (int i = 0; i < 30 && GameStateManager::CurrentState() == GameState::LoadGame; ++i) world.Frame(kBuildFrame);
      if (GameStateManager::CurrentState() == GameState::LoadGame) GameStateManager::Init();
      std::vector<double> times;
      while (GameStateManager::CurrentState() != GameState::Ready && times.size() < 1200)
        times.push_back(TimedFrames(world, 1));
      if (GameStateManager::CurrentState() != GameState::Ready) {
        state.SkipWithError("the build did not reach Ready");
        break;
      }
      // Most of the build's frames only wait; the median one is what a frame costs anyway.
      std::vector<double> sorted = times;
      std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
      const double median = sorted[sorted.size() / 2];
      double work = 0.0, spent = 0.0;
      for (double t : times) {
        work += std::max(t - median, 0.0);
        spent += t;
      }
      state.SetIterationTime(work);
      beyond += work;
      total += spent;
      frames += static_cast<int>(times.size());
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["beyond_ms"] = benchmark::Counter(beyond * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["all_frames_ms"] = benchmark::Counter(total * 1000.0, benchmark::Counter::kAvgIterations);
    world.Quit();
  }
  engine::DataFolder::SetOverride("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StageBuildBeyondItsWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
