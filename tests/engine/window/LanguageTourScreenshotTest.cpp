// The screens drawn for real in the languages whose words or letters differ most from English (German's long words,
// Russian's Cyrillic, Japanese and Korean from the collection face), with only texts the game itself writes: the main
// menu, both shops, the quit popup of the back key, then a stage to its ballot, the revival offer and the loss. The
// pictures are kept for a reader in "screenshots/languages/<code>-<screen>.png" next to the test program; the headless
// language fit scenario measures the same texts in their labels.
#include <gtest/gtest.h>

#include <string>

#include "GameWindowTest.h"
#include "engine/input/Input.h"
#include "support/ScreenTour.h"
#include "ui/LocalizedManager.h"

namespace {

class LanguageTourScreenshotTest : public GameWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  LanguageTourScreenshotTest() : GameWindowTest(1280, 720) {}

  void SetUp() override {
    GameWindowTest::SetUp();
    if (HasFatalFailure()) return;
    BootGame();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return GameStateManager::CurrentState() == GameState::Idle; }, 600));
    ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
    LocalizedManager::SetLocalized(GetParam());
    Frames(2);
  }

  void Picture(const std::string& screen) { Shoot("languages", std::string(GetParam()) + "-" + screen); }
  void BackKey() {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Frames(1);
  }
  bool Shown(const char* root) {
    return RunUntil(
        [&] {
          engine::GameObject* go = ControlPath::Find(*world, root);
          const UIAnimation* anim = go ? go->GetComponent<UIAnimation>() : nullptr;
          return go && go->activeInHierarchy() && (!anim || anim->Status() == UIAnimStatus::IsShow);
        },
        300);
  }
};

TEST_P(LanguageTourScreenshotTest, MenusShopsAndALostStage) {
  Picture("main-menu");
  for (const char* shop : {"skin", "weapon"}) {
    ASSERT_TRUE(Press(std::string("UIMainScreen/") + shop + "Button")) << shop;
    ASSERT_TRUE(Shown(std::string(shop) == "skin" ? "PopupSkin" : "PopupWeapon")) << shop;
    Frames(30);
    Picture(std::string(shop) + "-shop");
    BackKey();
    Frames(60);
  }
  BackKey();  // on the main menu at rest: the quit popup
  ASSERT_TRUE(Shown("PopupMes"));
  Picture("quit");
  BackKey();
  Frames(60);

  ScreenTour tour(
      *world, [this](const std::string& path) { ASSERT_TRUE(Press(path)) << path; }, [this](int n) { Frames(n); },
      [this](const std::function<bool()>& done, int maxFrames) { return RunUntil(done, maxFrames); });
  tour.Walk(tour.LostAttempt(), [this](const ScreenTourStep& step) { Picture(step.picture); });
}

INSTANTIATE_TEST_SUITE_P(LongWordsAndOtherScripts, LanguageTourScreenshotTest,
                         ::testing::Values("de-DE", "ru-RU", "ja-JP", "ko-KR"),
                         [](const ::testing::TestParamInfo<const char*>& code) {
                           std::string name = code.param;
                           name.erase(name.find('-'), 1);
                           return name;
                         });

}  // namespace
