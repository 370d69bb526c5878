#pragma once
// The whole game as the executable assembles it, headless, for scenario tests: a data folder of the test's own, a
// seed, a screen size, and the game driven frame by frame through the same finger path a person uses.
//
//   class MyScenario : public GameScenario {};
//   TEST_F(MyScenario, PlayStarts) {
//     Boot();
//     ASSERT_TRUE(RunUntilState(GameState::Idle, 300));
//     Press("UIMainScreen/playButton");
//     ASSERT_TRUE(RunUntilState(GameState::Play, 600));
//   }
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ControlPath.h"
#include "app/MainScene.h"
#include "core/GameState.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "support/LogCheckedTest.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"

class GameScenario : public LogCheckedTest {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  // Builds the main scene. A first launch (no save in the data folder) logs that the save is missing.
  void Boot(std::uint64_t seed = 1, int width = 1280, int height = 720) {
    if (firstLaunch_) log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    engine::WorldOptions options;
    options.seed = seed;
    world = std::make_unique<engine::World>(options);
    world->system<engine::Input>().state().SetScreenSize(width, height);
    height_ = height;
    ASSERT_EQ(MainScene::Build(*world, {}), "");
  }
  // The next Boot finds the save a previous one left (call after shutting the first world down with Shutdown()).
  void Shutdown() {
    if (!world) return;
    world->Quit();
    world.reset();
    firstLaunch_ = false;
  }
  void ReleaseScene() override { Shutdown(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n && !world->quitRequested(); ++i) world->Frame(kFrame);
  }
  // Runs frames until `done` holds (checked before each frame); false when maxFrames passed first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->Frame(kFrame);
    }
    return done();
  }
  bool RunUntilState(GameState state, int maxFrames) {
    return RunUntil([state] { return GameStateManager::CurrentState() == state; }, maxFrames);
  }

  engine::GameObject* Find(const std::string& path) const { return ControlPath::Find(*world, path); }
  // A tap at the centre of the control: finger down for one frame, up the next. Fails the test when the control is
  // missing, hidden, disabled or not laid out (a person could not press it either).
  void Press(const std::string& path, int finger = 0) {
    // A layout group may have moved the control since the last pass (a popup's button shown again).
    world->system<engine::UISystem>().LayoutNow();
    engine::GameObject* control = Find(path);
    ASSERT_NE(control, nullptr) << "no control " << path;
    ASSERT_EQ(ControlPath::WhyNotPressable(*control), "") << path;
    // The centre counts from the top-left, the input from the bottom-left.
    const glm::vec2 centre = *ControlPath::ScreenCentre(*control, height_);
    const glm::vec2 at(centre.x, static_cast<float>(height_) - centre.y);
    engine::Input::QueueFingerDown(finger, at);
    Frames(1);
    engine::Input::QueueFingerUp(finger, at);
    Frames(1);
  }

  TempDir data{"game-scenario"};
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, data.path()};
  std::unique_ptr<engine::World> world;

 private:
  bool firstLaunch_ = true;
  int height_ = 720;
};
