// One frame of the tween manager with many running tweens: the per-frame cost the world pays in its tween phase.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kTweenFrame = 1.f / 60.f;
constexpr float kLong = 1e6f;  // seconds: the tweens stay running for the whole measurement

void BM_TweenUpdate_1000Floats(benchmark::State& state) {
  engine::TweenManager tweens;
  std::vector<float> values(kTweens, 0.f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, kLong).SetTarget(v);
  }
  for (auto _ : state) {
    tweens.Update(kTweenFrame, kTweenFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000Floats);

void BM_TweenUpdate_1000Vec3WithCallbacks(benchmark::State& state) {
  engine::TweenManager tweens;
  std::vector<glm::vec3> positions(kTweens, glm::vec3(0.f));
  int updates = 0;
  for (int i = 0; i < kTweens; ++i) {
    glm::vec3* p = &positions[static_cast<std::size_t>(i)];
    tweens.To([p] { return *p; }, [p](glm::vec3 x) { *p = x; }, glm::vec3(1, 2, 3), kLong)
        .SetEase(engine::Ease::InOutCubic)
        .SetUpdate(i % 2 == 0)
        .SetAlive([] { return true; })
        .OnUpdate([&updates] { ++updates; });
  }
  for (auto _ : state) {
    tweens.Update(kTweenFrame, kTweenFrame);
    benchmark::DoNotOptimize(positions.data());
  }
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000Vec3WithCallbacks);

// Creating 1000 tweens, one frame, then killing them all by target: the churn of a stage reset.
void BM_TweenCreateUpdateKill_1000(benchmark::State& state) {
  engine::TweenManager tweens;
  std::vector<float> values(kTweens, 0.f);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<std::size_t>(i)];
      tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, kLong).SetTarget(&values);
    }
    tweens.Update(kTweenFrame, kTweenFrame);
    tweens.KillTarget(&values);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenCreateUpdateKill_1000);

}  // namespace
