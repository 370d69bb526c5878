// The whole game drawn for real through the offscreen driver, at the desktop size and at a small phone's: the main
// menu, a shop, the loading view, a stage in play with its HUD, the vote popup and the result screen. The game is
// driven as a person would, through presses at the controls' centres (and the debug switch's V and Space for the vote
// and the win). The pictures are kept in "screenshots/game/" next to the test program (the paths are printed) for a
// reader to look at; the test checks that each screen came up and that the picture is not blank.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "GameWindowTest.h"
#include "app/harness/Harness.h"
#include "core/GameStateManager.h"
#include "ui/PanelTrace.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

class GameScreensScreenshotTest : public GameWindowTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  GameScreensScreenshotTest() : GameWindowTest(GetParam().width, GetParam().height) {}

  void SetUp() override {
    GameWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Whatever the half-built screens of the day log is not what this test looks at.
    log.ExpectContaining(engine::LogLevel::Warning, "");
    PanelTrace::listeners().Subscribe(&scope, "screenshots",
                                      [this](const std::string& panel, UIAnimStatus s) { panels[panel] = s; });
    BootGame();
    HarnessOptions options;
    options.debug = true;
    Harness::Attach(*world, options);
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
  void Key(engine::Key key) {
    engine::Input::QueueKeyDown(key);
    Frames(1);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  }

  engine::ListenerScope scope;
  std::map<std::string, UIAnimStatus> panels;
};

TEST_P(GameScreensScreenshotTest, EachScreenOfALevelAttempt) {
  ASSERT_TRUE(UntilState(GameState::Idle));
  ASSERT_TRUE(RunUntil([this] { return Shown("UIMainScreen"); }, 300));
  Frames(120);  // the start-up's toast goes, and the menu takes presses a moment after it came in
  Shoot("game", "main-menu");

  if (Press("UIMainScreen/skinButton") && UntilState(GameState::InShop, 120)) {
    RunUntil([this] { return Shown("PopupSkin"); }, 300);
    Frames(30);
    Shoot("game", "shop");
    if (!Press("PopupSkin/btnBack")) Press("PopupSkin/closeButton");
    ASSERT_TRUE(UntilState(GameState::Idle, 300));
    Frames(60);
  } else {
    ADD_FAILURE() << "no skin shop from the menu; panels shown: " << ShownPanels();
  }

  ASSERT_TRUE(Press("UIMainScreen/playButton")) << ShownPanels();
  ASSERT_TRUE(UntilState(GameState::LoadGame, 60));
  Frames(15);
  Shoot("game", "loading");

  ASSERT_TRUE(UntilState(GameState::Play)) << GameStateName(GameStateManager::CurrentState());
  Frames(90);
  Shoot("game", "stage");

  Key(engine::Key::V);
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Voting);
  if (RunUntil([this] { return Shown("PopupVote"); }, 600)) {
    Frames(30);
    Shoot("game", "vote");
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
  Shoot("game", "result");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndSmallPhone, GameScreensScreenshotTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 360}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
