#include "engine/window/RunWindowed.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/OpenAlAudioBackend.h"
#include "engine/window/Window.h"

namespace engine {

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
  int vsync = -1;
  bool screenshotOk = !capture;
  const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
  Uint64 previous = SDL_GetPerformanceCounter();
  for (int frame = 1;; ++frame) {
    if (!window->PumpEvents(world) || world.quitRequested()) break;
    const World::Application& app = world.application();
    if (app.vSyncCount != vsync && !fixed) {
      vsync = app.vSyncCount;
      window->SetVSync(vsync > 0);
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = fixed ? options.fixedDeltaTime : static_cast<float>(now - previous) / static_cast<float>(ticksPerSecond);
    previous = now;
    if (capture && frame == lastFrame)
      render.SaveScreenshot(options.screenshotPath, [&](bool ok) { screenshotOk = ok; });
    world.Frame(std::clamp(dt, 0.f, 0.25f));
    window->Present();
    if (lastFrame > 0 && frame >= lastFrame) break;
    if (!fixed && vsync <= 0 && app.targetFrameRate > 0) {
      // Sleep off what is left of the frame's share of a second.
      double budget = 1.0 / app.targetFrameRate;
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(ticksPerSecond);
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  world.Quit();
  audio.SetBackend(nullptr);
  render.SetBackend(nullptr);
  return screenshotOk ? 0 : 2;
}

}  // namespace engine
