/*
 * Drives the message popup as a player would: PopupMes::Show opens it, UIDriver reads its texts
 * and presses its buttons, and queued Escape keys act as the back key. A first frame lets the
 * scene start before a popup is requested. After that, 20 frames (a third of a second) let an
 * animation finish, while 2 frames stop in the middle of it.
 */
#include "ui/PopupMes.h"

#include "UIShellTestScene.h"
#include "engine/ui/UIDriver.h"

namespace {

class PopupMesTest : public UIShellTestScene {
 protected:
  UIAnimStatus status() { return PopupMes::Status(); }
};

TEST_F(PopupMesTest, TheChosenActionRunsOnlyAfterThePopupHasHidden) {
  Frames(1);
  std::vector<std::string> ran;
  PopupMes::Show(
      "Quit", "Leave the game?", "Yes", [&] { ran.push_back("yes"); }, "No", [&] { ran.push_back("no"); });
  EXPECT_EQ(engine::UIDriver::TextOf(*world, "title"), "Quit");
  EXPECT_EQ(engine::UIDriver::TextOf(*world, "confirmButtonContent"), "Yes");
  EXPECT_TRUE(engine::UIDriver::IsShown(*world, "cancelButton"));
  Frames(20);
  ASSERT_EQ(status(), UIAnimStatus::IsShow);
  EXPECT_EQ(UIManager::CurPopup(), shell.popup->anim.get()) << "the back key's registry sees the popup";

  ASSERT_TRUE(engine::UIDriver::Press(*world, "cancelButton"));
  // The press just starts the hide; the action waits until the popup is hidden.
  EXPECT_TRUE(ran.empty());
  Frames(20);
  EXPECT_EQ(status(), UIAnimStatus::IsHide);
  EXPECT_EQ(ran, (std::vector<std::string>{"no"}));
  // More frames after the hide would expose an action that runs twice.
  Frames(20);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PopupMesTest, CallsWhileItAnimatesAreIgnored) {
  Frames(1);
  PopupMes::Show("First", "one", "OK");
  Frames(2);
  PopupMes::Show("Second", "two", "OK");
  Frames(20);
  EXPECT_EQ(engine::UIDriver::TextOf(*world, "title"), "First");
  ASSERT_TRUE(engine::UIDriver::Press(*world, "confirmButton"));
  Frames(2);
  PopupMes::Show("Third", "three", "OK");
  Frames(20);
  // Still the first title: the call made during the hide neither changed the texts nor was kept
  // for later.
  EXPECT_EQ(shell.popup->title->text, "First");
  EXPECT_EQ(status(), UIAnimStatus::IsHide);
}

TEST_F(PopupMesTest, WithoutCancelLabelOnlyConfirmShowsAndTheBackKeyClosesWithoutAnAction) {
  Frames(1);
  int ran = 0;
  PopupMes::Show("Note", "Your progress is saved.", "OK", [&] { ++ran; });
  Frames(20);
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "cancelButton"));
  EXPECT_TRUE(engine::UIDriver::IsShown(*world, "confirmButton"));
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(1);
  EXPECT_EQ(status(), UIAnimStatus::IsAnimationHide) << "hidden in the frame the key went down";
  Frames(20);
  EXPECT_EQ(status(), UIAnimStatus::IsHide);
  EXPECT_EQ(ran, 0);
}

TEST_F(PopupMesTest, TheBackKeyIsIgnoredWhenThePopupForbidsIt) {
  Frames(1);
  // The final false forbids closing with the back key.
  PopupMes::Show("Update", "A new version is out.", "Update", {}, "", {}, false);
  Frames(20);
  // The release comes first so that the key down counts as a new press even if Escape was still
  // held.
  engine::Input::QueueKeyUp(engine::Key::Escape);
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(2);
  EXPECT_EQ(status(), UIAnimStatus::IsShow);
}

TEST_F(PopupMesTest, WithoutAPopupTheCallIsAnError) {
  log.Expect(engine::LogLevel::Error, "PopupMes NULL");
  world->Destroy(shell.popup->gameObject());
  Frames(1);
  PopupMes::Show("Hello", "there", "OK");
}

}  // namespace
