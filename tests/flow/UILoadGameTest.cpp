// The loading bar's model: its steps, its percent label and status line, and the roll back to empty.
#include "flow/UILoadGame.h"

#include <gtest/gtest.h>

#include "flow/LoadingViewScene.h"

namespace {

class UILoadGameTest : public LoadingViewScene {};

// Passing -1 as the progress asks for one step of 0.05 instead of a computed value, so two calls
// reach 0.1. The count carries on into the second loop, which makes its total twenty.
TEST_F(UILoadGameTest, StepsFromAResetBarReachATenthAfterTwoAndFullAfterTwenty) {
  UILoadGame::ResetView();
  int calls = 0;
  while (UILoadGame::currentProcess() < 0.1f) UILoadGame::Process(0.f, 1.f, -1.f, ""), ++calls;
  EXPECT_EQ(calls, 2);
  while (UILoadGame::currentProcess() < 1.f) UILoadGame::Process(0.f, 1.f, -1.f, ""), ++calls;
  EXPECT_EQ(calls, 20) << "32-bit sums of 0.05 reach 1 on the twentieth step";
  EXPECT_FLOAT_EQ(view->processSlider->value(), UILoadGame::currentProcess());
  EXPECT_FLOAT_EQ(view->imageTimer->fillAmount(), 1.f);
}

TEST_F(UILoadGameTest, ThePercentLabelStopsAtNinetyNineAndTheStatusHasADefault) {
  struct Case {
    float process;
    const char* status;
    const char* percent;  // what the label shows after the call
    const char* shownStatus;
  };
  const Case cases[] = {
      {0.5f, "", "50", UILoadGame::kDefaultStatus},
      {0.995f, "almost", "99", "almost"},
      {1.f, "", "99", UILoadGame::kDefaultStatus},               // full: the label keeps what it showed
      {-0.5f, "never shown", "99", UILoadGame::kDefaultStatus},  // below 0: nothing is shown
  };
  // The rows build on each other and must run in this order: the full bar in row three keeps the
  // 99 that row two left, and the negative row keeps both texts from row three.
  for (const Case& c : cases) {
    UILoadGame::Process(0.f, 1.f, c.process, c.status);
    EXPECT_EQ(Percent(), c.percent) << c.process;
    EXPECT_EQ(StatusText(), c.shownStatus) << c.process;
  }
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), -0.5f) << "the value itself is not clamped";
  // The first two arguments are the ends of a share of the bar and the third is the place between
  // them: 0.1 + (0.7 - 0.1) x 0.5 = 0.4.
  UILoadGame::Process(0.1f, 0.7f, 0.5f, "");
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), 0.4f);
  UILoadGame::ResetView();
  EXPECT_EQ(Percent(), "0");
  EXPECT_EQ(StatusText(), "");
  EXPECT_FLOAT_EQ(view->processSlider->value(), 0.f);
}

TEST_F(UILoadGameTest, ARollBackFromFullEndsInBoundedFramesAndHidesBeforeItsAction) {
  int done = 0;
  UILoadGame::Init(true);
  Frames(30);
  ASSERT_EQ(anim->Status(), UIAnimStatus::IsShow);
  UILoadGame::SetCurrentProcess(1.f);
  view->StartRoutine(UILoadGame::DoRollBack([&done] { ++done; }, true, "failed"));
  // From 1, twenty-two frames of a tenth bring the bar just under 0.1, then steps of 0.01 take
  // about ten more, some 32 frames in all.
  const int frames = FramesUntil([] { return UILoadGame::currentProcess() <= 0.f; }, 200);
  EXPECT_LT(frames, 60) << "a tenth of what is left, at least 0.01, each frame";
  // The action comes only after the view has hidden, hence a second wait.
  FramesUntil([&done] { return done > 0; }, 60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(anim->Status(), UIAnimStatus::IsHide);
  EXPECT_EQ(StatusText(), "failed");
  Frames(10);
  EXPECT_EQ(done, 1);
}

TEST_F(UILoadGameTest, ARollBackWithoutAutoHideLeavesTheViewAndNeverCallsBack) {
  int done = 0;
  UILoadGame::Init(true);
  Frames(30);
  // Below 0.1 the minimum step of 0.01 applies, so 0.05 is gone in about five frames, well within
  // the twenty.
  UILoadGame::SetCurrentProcess(0.05f);
  view->StartRoutine(UILoadGame::DoRollBack([&done] { ++done; }, false, ""));
  Frames(20);
  EXPECT_LE(UILoadGame::currentProcess(), 0.f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(anim->Status(), UIAnimStatus::IsShow);
}

TEST_F(UILoadGameTest, HidingAHiddenViewStillContinues) {
  int done = 0;
  // No frame runs before the check, so the action has to be called inside Init itself.
  UILoadGame::Init(false, [&done] { ++done; });
  EXPECT_EQ(done, 1);
}

}  // namespace
