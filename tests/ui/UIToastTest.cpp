/*
 * Follows the toast through its states, from sliding in, through being shown, to hidden, by
 * calling its static functions and stepping frames of 1/60 s. Durations are checked by counting
 * frames until the status changes, with a small tolerance for rounding to whole frames. Text,
 * alpha and active state are read from the shell's toast between steps, so the number of frames
 * run before each check decides which phase it sees.
 */
#include "ui/UIToast.h"

#include "UIShellTestScene.h"
#include "engine/ui/UIDriver.h"

namespace {

class UIToastTest : public UIShellTestScene {
 protected:
  engine::GameObject& content() { return shell.toast->contentTransform->gameObject(); }
  float alpha() { return shell.toast->contents->alpha; }
  std::string shown() { return shell.toast->message->text; }
};

TEST_F(UIToastTest, ANoticeSlidesInStaysThreeSecondsOfRealTimeAndSlidesOut) {
  Frames(1);
  world->time().SetTimeScale(0.f);
  UIToast::ShowNotice("  Not enough coins  ");
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsAnimationShow);
  EXPECT_TRUE(content().activeSelf());
  EXPECT_EQ(shown(), "Not enough coins");
  EXPECT_FALSE(shell.toast->iconImage->gameObject().activeSelf()) << "no picture for this kind: no blank square";
  // 0.175 s is 10.5 frames, so the status changes on the 11th.
  EXPECT_EQ(FramesUntil([] { return UIToast::Status() == UIAnimStatus::IsShow; }), 11);  // 0.05 s + 0.125 s
  EXPECT_EQ(shell.toast->contentTransform->anchoredPosition(), glm::vec2(0.f));
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  const int frames = FramesUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; });
  // The three seconds count from the call, so the 11 frames already spent are taken off: 187.5 -
  // 11 = 176.5 frames, give or take 2.5.
  EXPECT_NEAR(frames / 60.f, 3.f + 0.125f - 11 / 60.f, 2.5f / 60.f);
  EXPECT_FALSE(content().activeSelf());
}

TEST_F(UIToastTest, TheSameNoticeAgainChangesNothingButADifferentOneCrossFades) {
  log.Expect(engine::LogLevel::Warning, "Sample mes... return");
  Frames(1);
  UIToast::ShowNotice("Saved");
  Frames(20);
  // The trailing space is trimmed before comparing, so this counts as the same message.
  UIToast::ShowNotice("Saved ");
  Frames(1);
  EXPECT_FLOAT_EQ(alpha(), 1.f) << "no cross-fade for the same message";
  EXPECT_EQ(UIToast::toastType(), ToastType::Notification);

  Frames(60);  // well into the countdown
  UIToast::ShowError("No connection");
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsShow) << "no second slide";
  Frames(5);
  EXPECT_LT(alpha(), 1.f);
  EXPECT_EQ(shown(), "Saved") << "the old text fades out first";
  Frames(10);
  EXPECT_EQ(shown(), "No connection");
  Frames(10);
  EXPECT_FLOAT_EQ(alpha(), 1.f);
  // The error's own five seconds count from its call.
  const int frames = FramesUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; });
  // Since the error was raised, 5 + 10 + 10 = 25 frames have passed, which leaves 307.5 - 25 =
  // 282.5.
  EXPECT_NEAR(frames / 60.f, 5.f + 0.125f - 25 / 60.f, 2.5f / 60.f);
}

TEST_F(UIToastTest, ALoadingToastBlocksTheScreenUntilANoticeReplacesIt) {
  Frames(1);
  UIToast::ShowLoading("Loading...", 10.f);
  EXPECT_TRUE(shell.toast->deActive->activeSelf());
  Frames(20);
  UIToast::Close();  // a loading toast is not closed this way
  Frames(2);
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsShow);
  UIToast::ShowNotice("Done");
  EXPECT_FALSE(shell.toast->deActive->activeSelf());
  Frames(30);
  ASSERT_TRUE(engine::UIDriver::Press(*world, "closeButton"));
  Frames(12);
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
}

TEST_F(UIToastTest, ANoticeDuringTheSlideOutComesInAfresh) {
  Frames(1);
  UIToast::ShowNotice("First");
  Frames(20);
  UIToast::Hide();
  // The slide takes 0.125 s, or 7.5 frames, so three frames in it is still under way.
  Frames(3);  // sliding out
  UIToast::ShowNotice("Second");
  // Long enough for the old slide-out to have ended too, so a leftover from it would show up in
  // the checks below.
  Frames(20);
  EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsShow);
  EXPECT_TRUE(content().activeSelf()) << "the old slide-out must not take the new toast away";
  EXPECT_EQ(shown(), "Second");
  EXPECT_EQ(shell.toast->contentTransform->anchoredPosition(), glm::vec2(0.f));
}

TEST_F(UIToastTest, AnUnlockShowsTheCallersPicture) {
  Frames(1);
  engine::Sprite skin = engine::Sprite::FromTexture(engine::Texture::White(), "skin_cat");
  UIToast::ShowUnlock("New skin!", skin);
  EXPECT_TRUE(shell.toast->iconImage->gameObject().activeSelf());
  EXPECT_EQ(shell.toast->iconImage->spriteName(), "skin_cat");
  EXPECT_EQ(UIToast::toastType(), ToastType::Unlock);
}

TEST_F(UIToastTest, WithoutAToastOnlyAWarningIsWritten) {
  log.Expect(engine::LogLevel::Warning, "[UIToast]  instance NULL");
  world->Destroy(shell.toast->gameObject());
  // Lets the destroyed toast go before the static call looks for it.
  Frames(1);
  UIToast::ShowNotice("Hello");
}

}  // namespace
