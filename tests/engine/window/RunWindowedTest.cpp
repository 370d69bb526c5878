/*
 * Runs whole worlds through RunWindowed in hidden windows and checks the two ways the loop ends
 * here: the frame limit in the options, or a quit requested by the game. Both return 0. The world
 * belongs to the test and outlives the loop, so its frame count, quit flag and render backend are
 * read after the window's run is over.
 */
#include "engine/window/RunWindowed.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"
#include "support/LogCheckedTest.h"
#include "support/TempDir.h"

namespace {

// Quits the game on its third update, as the game's own quit button would.
struct QuitOnThird : engine::ComponentT<QuitOnThird> {
  int updates = 0;
  // Shared, so that a test can take a copy before the run and read it without touching the
  // component afterwards.
  std::shared_ptr<bool> quitHookRan = std::make_shared<bool>(false);
  void Update() override {
    if (++updates == 3) world().RequestQuit();
  }
  void OnApplicationQuit() override { *quitHookRan = true; }
};

// Each test runs its own world through the window loop.
using RunWindowedTest = LogCheckedTest;

TEST_F(RunWindowedTest, WritesTheScreenshotOfFrameNThenQuitsTheWorld) {
  // The last argument 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::World world;
  auto& cam = world.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
  // Pure green with nothing else in the scene, so the middle pixel of the saved picture tells
  // whether the camera's clear was drawn.
  cam.backgroundColor = {0, 1, 0, 1};
  TempDir temp("run-windowed");
  const std::string path = (temp / "shot.png").string();
  engine::WindowOptions options;
  options.width = 200;
  options.height = 100;
  options.hidden = true;
  options.audio = false;
  options.frames = 4;
  options.fixedDeltaTime = 1.f / 30.f;
  options.screenshotPath = path;
  bool ready = false;
  EXPECT_EQ(engine::RunWindowed(world, options,
                                [&](engine::Window& w, engine::World&) { ready = w.drawableSize().x == 200; }),
            0);
  EXPECT_TRUE(ready);
  EXPECT_EQ(world.time().frameCount(), 4);
  EXPECT_TRUE(world.quitting());
  auto shot = engine::Texture::Load(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 200);
  EXPECT_GT(shot->GetPixel(100, 50).y, 0.9f);
  // After the run the world is back on the headless backend, so the picture has to be checked from
  // its file.
  EXPECT_EQ(world.system<engine::RenderSystem>().backend().name(), "headless");
}

TEST_F(RunWindowedTest, EndsWhenTheGameRequestsQuit) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::World world;
  std::shared_ptr<bool> quitHookRan = world.CreateGameObject("probe").AddComponent<QuitOnThird>().quitHookRan;
  engine::WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.hidden = true;
  options.audio = false;
  options.fixedDeltaTime = 1.f / 60.f;
  EXPECT_EQ(engine::RunWindowed(world, options), 0);
  // The quit asked for in the third update lets no fourth frame start.
  EXPECT_EQ(world.time().frameCount(), 3);
  EXPECT_TRUE(*quitHookRan);
  // The run's report: the frames between the three frame starts, all inside the start-up, and the memory it took.
  std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
  // Matching at position 0 makes this a prefix test.
  auto report = std::find_if(info.begin(), info.end(),
                             [](const std::string& line) { return line.rfind("[Window] 2 frames in ", 0) == 0; });
  ASSERT_NE(report, info.end());
  EXPECT_NE(report->find("within the first 1.0 s of start-up; peak memory "), std::string::npos) << *report;
  // Needed on its own, because the search above would also accept "peak memory unknown".
  EXPECT_EQ(report->find("peak memory unknown"), std::string::npos) << *report;
}

}  // namespace
