#include "engine/window/RunWindowed.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "engine/window/FramePacer.h"
#include "engine/window/FrameStats.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/OpenAlAudioBackend.h"
#include "engine/window/PeakMemory.h"
#include "engine/window/Window.h"

namespace engine {

namespace {

// How the run went, for whoever measures the game: one line at its end.
void LogFrameReport(const FrameStats& stats) {
  const std::int64_t peak = PeakResidentBytes();
  std::string memory =
      peak < 0 ? "peak memory unknown" : "peak memory " + std::to_string((peak + (1 << 19)) / (1 << 20)) + " MB";
  Log::Info("[Window] " + stats.Summary() + "; " + memory);
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options, const WindowReadyHook& onReady) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(options, &error);
  if (!window) {
    Log::Error(error);
    return 1;
  }
  Log::Info("[Window] " + std::to_string(window->drawableSize().x) + "x" + std::to_string(window->drawableSize().y) +
            ", " + window->glVersion());
  RenderSystem& render = world.system<RenderSystem>();
  render.SetBackend(window->renderer());
  window->PublishScreenSize(world);
  AudioSystem& audio = world.system<AudioSystem>();
  if (options.audio)
    if (auto al = OpenAlAudioBackend::Open()) audio.SetBackend(al);
  if (onReady) onReady(*window, world);

  const bool fixed = options.fixedDeltaTime > 0.f;
  const bool capture = !options.screenshotPath.empty();
  const int lastFrame = options.frames > 0 ? options.frames : (capture ? 1 : 0);
  bool screenshotOk = !capture;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  auto seconds = [&](Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond); };
  FramePacer pacer;
  FrameStats stats;
  int pacedFor[2] = {-2, -2};  // the game's vsync count and target rate the pacing was last set up for
  Uint64 previous = SDL_GetPerformanceCounter();
  for (int frame = 1;; ++frame) {
    if (!window->PumpEvents(world) || world.quitRequested()) break;
    const World::Application& app = world.application();
    if (app.vSyncCount != pacedFor[0] || app.targetFrameRate != pacedFor[1]) {
      pacedFor[0] = app.vSyncCount;
      pacedFor[1] = app.targetFrameRate;
      const int rate = options.FrameRate(app.targetFrameRate, window->refreshRate());
      // The cap stays on beside vsync: it is what paces a display that ignores the swap interval.
      const bool vsync = window->SetVSync(rate > 0 && app.vSyncCount > 0);
      pacer.SetRate(rate);
      Log::Info("[Window] " + (rate > 0 ? "at most " + std::to_string(rate) + " frames a second" : "uncapped") +
                (vsync ? ", vsync" : ""));
    }
    Uint64 now = SDL_GetPerformanceCounter();
    const double interval = seconds(now - previous);
    float dt = fixed ? options.fixedDeltaTime : static_cast<float>(interval);
    previous = now;
    if (frame > 1) stats.AddFrame(interval);
    if (capture && frame == lastFrame)
      render.SaveScreenshot(options.screenshotPath, [&](bool ok) { screenshotOk = ok; });
    // The whole frame, however long: the world caps the game clock's step itself, and real-time waits and tweens must
    // not lose the time a stall took.
    world.Frame(std::max(dt, 0.f));
    window->Present();
    if (lastFrame > 0 && frame >= lastFrame) break;
    const double wait = pacer.WaitAfterFrame(seconds(SDL_GetPerformanceCounter()));
    if (wait >= 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  LogFrameReport(stats);
  world.Quit();
  audio.SetBackend(nullptr);
  render.SetBackend(nullptr);
  return screenshotOk ? 0 : 2;
}

}  // namespace engine
