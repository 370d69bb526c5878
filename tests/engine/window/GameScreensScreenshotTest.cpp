// The whole game drawn for real through the offscreen driver, at the desktop size and at a small phone's: the main
// menu, a shop, the loading view, a stage in play with its HUD, the vote popup and the result screen. The game is
// driven as a person would, through presses at the controls' centres (and the debug switch's V and Space for the vote
// and the win). The pictures are kept in "screenshots/game/" next to the test program (the paths are printed) for a
// reader to look at; the test checks that each screen came up and that the picture is not blank.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "WindowTestFixture.h"
#include "app/ControlPath.h"
#include "app/MainScene.h"
#include "app/harness/Harness.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "support/TempDir.h"
#include "ui/PanelTrace.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

class GameScreensScreenshotTest : public WindowTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  GameScreensScreenshotTest() {
    width = GetParam().width;
    height = GetParam().height;
  }

  void SetUp() override {
    engine::DataFolder::SetOverride(data.path().string());
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    // Whatever the half-built screens of the day log is not what this test looks at.
    log.ExpectContaining(engine::LogLevel::Warning, "");
    PanelTrace::listeners().Subscribe(&scope, "screenshots",
                                      [this](const std::string& panel, UIAnimStatus s) { panels[panel] = s; });
    ASSERT_EQ(MainScene::Build(*world, {}), "");
    HarnessOptions options;
    options.debug = true;
    Harness::Attach(*world, options);
    // Frames run without the window's renderer until a picture is taken: the software renderer is slow.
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
  bool UntilState(GameState state, int maxFrames = 1800) {
    return RunUntil([state] { return GameStateManager::CurrentState() == state; }, maxFrames);
  }
  bool Shown(const std::string& panel) const {
    auto it = panels.find(panel);
    return it != panels.end() && it->second == UIAnimStatus::IsShow;
  }
  std::string ShownPanels() const {
    std::string out;
    for (const auto& [name, status] : panels)
      if (status == UIAnimStatus::IsShow) out += name + " ";
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60.f);
  }
  // A tap at the control's centre, through the finger path.
  bool Press(const std::string& path) {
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
  void Key(engine::Key key) {
    engine::Input::QueueKeyDown(key);
    Frames(1);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }

  // Draws two frames for real and keeps the second one's picture.
  void Shoot(const std::string& name) {
    world->system<engine::RenderSystem>().SetBackend(window->renderer());
    Capture();
    std::shared_ptr<engine::Texture> picture = Capture();
    world->system<engine::RenderSystem>().SetBackend(nullptr);
    ASSERT_NE(picture, nullptr) << name;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots" / "game";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file =
        folder / (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    std::string error;
    ASSERT_TRUE(picture->SavePng(file.string(), &error)) << error;
    std::cout << "[ screenshot ] " << file.string() << "\n";
    // Not one flat colour: something was drawn.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->height(); y += 7)
      for (int x = 0; x < picture->width(); x += 7) {
        const glm::vec4 c = picture->GetPixel(x, y);
        colours.insert(static_cast<std::uint32_t>(c.x * 255) << 16 | static_cast<std::uint32_t>(c.y * 255) << 8 |
                       static_cast<std::uint32_t>(c.z * 255));
      }
    EXPECT_GT(colours.size(), 8u) << name;
  }

  TempDir data{"crewfall-game-screens"};
  engine::ListenerScope scope;
  std::map<std::string, UIAnimStatus> panels;
};

TEST_P(GameScreensScreenshotTest, EachScreenOfALevelAttempt) {
  ASSERT_TRUE(UntilState(GameState::Idle));
  ASSERT_TRUE(RunUntil([this] { return Shown("UIMainScreen"); }, 300));
  Frames(120);  // the start-up's toast goes, and the menu takes presses a moment after it came in
  Shoot("main-menu");

  if (Press("UIMainScreen/skinButton") && UntilState(GameState::InShop, 120)) {
    RunUntil([this] { return Shown("PopupSkin"); }, 300);
    Frames(30);
    Shoot("shop");
    if (!Press("PopupSkin/btnBack")) Press("PopupSkin/closeButton");
    ASSERT_TRUE(UntilState(GameState::Idle, 300));
    Frames(60);
  } else {
    ADD_FAILURE() << "no skin shop from the menu; panels shown: " << ShownPanels();
  }

  ASSERT_TRUE(Press("UIMainScreen/playButton")) << ShownPanels();
  ASSERT_TRUE(UntilState(GameState::LoadGame, 60));
  Frames(15);
  Shoot("loading");

  ASSERT_TRUE(UntilState(GameState::Play)) << GameStateName(GameStateManager::CurrentState());
  Frames(90);
  Shoot("stage");

  Key(engine::Key::V);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Voting);
  if (RunUntil([this] { return Shown("PopupVote"); }, 600)) {
    Frames(30);
    Shoot("vote");
  } else {
    ADD_FAILURE() << "the vote popup did not show; panels shown: " << ShownPanels();
  }
  // Wherever the vote went, the stage ends won (Space) or lost by the vote.
  RunUntil([] { return GameStateManager::CurrentState() != GameState::Voting; }, 1800);
  if (GameStateManager::CurrentState() == GameState::Play) Key(engine::Key::Space);
  ASSERT_TRUE(RunUntil(
      [] {
        const GameState s = GameStateManager::CurrentState();
        return s == GameState::Complete || s == GameState::GameOver;
      },
      1200));
  Frames(120);
  Shoot("result");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndSmallPhone, GameScreensScreenshotTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 360}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
