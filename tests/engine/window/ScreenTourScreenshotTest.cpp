// Every screen and popup of the game drawn for real through the offscreen driver at a desktop window's size, a small
// phone's and a tall phone's, each brought up as the game brings it up. The pictures are kept for a reader in
// "screenshots/screens/<screen>-<width>x<height>.png" next to the test program (the paths are printed); the test
// checks that each came up and that its picture is not blank. The headless layout scenario checks the same screens'
// rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWindowTest.h"
#include "support/ScreenTour.h"

namespace {

class ScreenTourScreenshotTest : public GameWindowTest, public ::testing::WithParamInterface<ScreenTourSize> {
 protected:
  ScreenTourScreenshotTest() : GameWindowTest(GetParam().width, GetParam().height) {}

  void SetUp() override {
    GameWindowTest::SetUp();
    if (HasFatalFailure()) return;
    BootGame();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return GameStateManager::CurrentState() == GameState::Idle; }, 600));
    ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  }

  ScreenTour Tour() {
    return ScreenTour(
        *world, [this](const std::string& path) { ASSERT_TRUE(Press(path)) << path; }, [this](int n) { Frames(n); },
        [this](const std::function<bool()>& done, int maxFrames) { return RunUntil(done, maxFrames); });
  }
  void Walk(std::vector<ScreenTourStep> (ScreenTour::*attempt)()) {
    ScreenTour tour = Tour();
    tour.Walk((tour.*attempt)(), [this](const ScreenTourStep& step) { Shoot("screens", step.picture); });
  }
};

TEST_P(ScreenTourScreenshotTest, EveryScreenOfAWonAttempt) { Walk(&ScreenTour::WonAttempt); }

TEST_P(ScreenTourScreenshotTest, TheLostStageAndItsRevival) { Walk(&ScreenTour::LostAttempt); }

INSTANTIATE_TEST_SUITE_P(DesktopSmallAndTallPhones, ScreenTourScreenshotTest, ::testing::ValuesIn(ScreenTourSizes()),
                         ScreenTourSizeName);

}  // namespace
