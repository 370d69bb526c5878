// The frame loop's own costs: bus posts, component updates and running sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/util/LogCapture.h"

namespace {

// Times three costs of a frame, with the setup outside the timed loop and only the post or the
// frame inside it. Ten components listen for one event and each bumps its own counter; a thousand
// components each override Update; a thousand routines share one host and each advances once a
// frame. Counts that nothing else needs go to DoNotOptimize, so the compiler must treat them as
// used.
class Counter : public engine::ComponentT<Counter> {
 public:
  int hits = 0;
  void OnEvent(const EventParam&) { ++hits; }
};

// Listeners are components, as in the game, so each call includes the check that its owner still lives.
void BM_PostToTenListeners(benchmark::State& state) {
  engine::World world;
  EventDispatcher& bus = *EventDispatcher::Instance();
  std::vector<Counter*> counters;
  for (int i = 0; i < 10; ++i) counters.push_back(&world.CreateGameObject("listener").AddComponent<Counter>());
  for (Counter* c : counters) bus.RegisterListener(EventID::OnEnemyDie, EventCallback::Of(c, &Counter::OnEvent));
  const EventParam payload = MessageEnemyDie{};
  for (auto _ : state) bus.PostEvent(EventID::OnEnemyDie, payload);
  benchmark::DoNotOptimize(counters[9]->hits);
}
BENCHMARK(BM_PostToTenListeners);

class Spinner : public engine::ComponentT<Spinner> {
 public:
  float angle = 0.f;
  void Update() override { angle += 0.5f; }
};

void BM_FrameOfThousandComponents(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.CreateGameObject("c").AddComponent<Spinner>();
  // One frame runs untimed, so work done only on the first frame after the components are added
  // stays out of the measure.
  world.Frame(1.f / 60.f);
  for (auto _ : state) world.Frame(1.f / 60.f);
}
BENCHMARK(BM_FrameOfThousandComponents);

class Host : public engine::ComponentT<Host> {};

engine::Routine Ticking(int* counter) {
  // The loop has no exit, so all thousand routines are still waiting in every timed frame and the
  // load stays constant.
  for (;;) {
    ++*counter;
    co_await engine::NextFrame{};
  }
}

void BM_FrameOfThousandSequences(benchmark::State& state) {
  engine::World world;
  Host& host = world.CreateGameObject("host").AddComponent<Host>();
  int counter = 0;
  for (int i = 0; i < 1000; ++i) host.StartRoutine(Ticking(&counter));
  for (auto _ : state) world.Frame(1.f / 60.f);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameOfThousandSequences);

}  // namespace
