// Frames of a stage-like scene (30 crewmates with overhead HUDs, walls, props, a screen HUD) at 1280 x 720 through
// the real window and OpenGL renderer; with SDL_VIDEODRIVER=offscreen no display is needed. Real time per frame
// (the GL driver works on threads of its own); "fps" is frames per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "StageScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"

namespace {

void StageFrames(benchmark::State& state, int width, int height, bool withWindow, bool lightsOff = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<engine::Window> window;
  if (withWindow) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    std::string error;
    window = engine::Window::Open(options, &error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  engine::World world;
  auto& render = world.system<engine::RenderSystem>();
  if (window) {
    render.SetBackend(window->renderer());
    window->PublishScreenSize(world);
  }
  bench::StageScene scene(world, static_cast<int>(state.range(0)));
  // The light-off item: everything outside a circle round the middle of the stage darkened, fragment by fragment.
  render.lightOff().enabled = lightsOff;
  float t = 0.f;
  for (auto _ : state) {
    scene.Animate(t);
    world.Frame(1.f / 60.f);
    if (window) window->Present();
    t += 1.f / 60.f;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (window) state.counters["draw_calls"] = window->renderer()->drawCallsLastFrame();
  // The software rasteriser's drawing threads (the window's choice unless LP_NUM_THREADS was set): compare runs
  // pinned with taskset to the same cores.
  if (const char* threads = std::getenv("LP_NUM_THREADS"); window && threads)
    state.counters["raster_threads"] = std::atof(threads);
  render.SetBackend(nullptr);
}

void BM_StageFrameOpenGL720p(benchmark::State& state) { StageFrames(state, 1280, 720, true); }
void BM_StageFrameOpenGL720pLightsOff(benchmark::State& state) { StageFrames(state, 1280, 720, true, true); }
// The same frame without drawing: scene collection, culling and 2D layout alone (what headless runs pay).
void BM_StageFrameHeadless(benchmark::State& state) { StageFrames(state, 1280, 720, false); }

}  // namespace

BENCHMARK(BM_StageFrameOpenGL720p)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageFrameOpenGL720pLightsOff)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StageFrameHeadless)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();
