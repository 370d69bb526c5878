#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/MainScene.h"
#include "core/GameStateManager.h"
#include "engine/scene/World.h"

HeadlessResult RunHeadless(int frames, std::uint64_t seed) {
  engine::WorldOptions options;
  options.seed = seed;
  engine::World world(options);
  MainScene::Build(world, {});
  constexpr float kFrame = 1.f / 60.f;
  for (int i = 0; i < frames && !world.quitRequested(); ++i) world.Frame(kFrame);
  HeadlessResult result;
  result.frames = world.time().frameCount();
  result.gameTime = world.time().timeAsDouble();
  char line[256];
  std::snprintf(line, sizeof line, "crewfall headless: frames=%d game_time=%.3f seed=%llu state=%s", result.frames,
                result.gameTime, static_cast<unsigned long long>(seed), GameStateName(GameStateManager::CurrentState()));
  result.summary = line;
  world.Quit();
  return result;
}
