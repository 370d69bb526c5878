#pragma once
// The whole game in a hidden window, for tests that drive it as a person would and keep pictures of what it draws:
// a data folder of the test's own, the main scene, frames run without the (slow, software) renderer until a picture
// is taken, and presses at the controls' centres through the finger path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KeptScreenshot.h"
#include "WindowTestFixture.h"
#include "app/ControlPath.h"
#include "app/MainScene.h"
#include "app/StagePreview.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "support/TempDir.h"

class GameWindowTest : public WindowTest {
 protected:
  GameWindowTest(int screenWidth, int screenHeight) {
    width = screenWidth;
    height = screenHeight;
  }

  // Opens the window; the derived fixture then subscribes what it watches and calls BootGame.
  void SetUp() override {
    engine::DataFolder::SetOverride(data.path().string());
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
  }
  // The scene as the window plays it: the stages dressed in their floors and walls, behind the menu and in play.
  void BootGame() {
    ASSERT_EQ(MainScene::Build(*world, {}), "");
    StagePreview::Build(*world);
    world->system<engine::RenderSystem>().SetBackend(nullptr);
  }
  void ReleaseScene() override {
    if (world) world->Quit();
    WindowTest::ReleaseScene();
    engine::DataFolder::SetOverride("");
  }

  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->Frame(1.f / 60.f);
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60.f);
  }
  // A tap at the control's centre; false when a person could not press it.
  bool Press(const std::string& path) {
    world->system<engine::UISystem>().LayoutNow();  // a layout group may have moved it since the last pass
    engine::GameObject* control = ControlPath::Find(*world, path);
    if (!control || !ControlPath::WhyNotPressable(*control).empty()) return false;
    const glm::vec2 centre = *ControlPath::ScreenCentre(*control, height);
    const glm::vec2 at(centre.x, static_cast<float>(height) - centre.y);
    engine::Input::QueueFingerDown(0, at);
    Frames(1);
    engine::Input::QueueFingerUp(0, at);
    Frames(1);
    return true;
  }
  // Draws two frames for real and keeps the second one's picture in "screenshots/<folder>/".
  void Shoot(const std::string& folder, const std::string& name) {
    world->system<engine::RenderSystem>().SetBackend(window->renderer());
    Capture();
    std::shared_ptr<engine::Texture> picture = Capture();
    world->system<engine::RenderSystem>().SetBackend(nullptr);
    ASSERT_NE(picture, nullptr) << name;
    KeptScreenshot::Keep(*picture, folder, name);
    EXPECT_GT(KeptScreenshot::Colours(*picture), 8u) << name;  // not one flat colour: something was drawn
  }

  TempDir data{"crewfall-game-window"};
};
