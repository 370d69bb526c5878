/*
 * Drives the main menu screen: pressing play must move the game to LoadGame, and the ads badge
 * must follow the review check at each opening.
 */
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "ui/screens/UIMainScreen.h"

namespace {

class UIMainScreenTest : public HudTestScene {};

TEST_F(UIMainScreenTest, PlayLoadsAStage) {
  UIMainScreen::instance()->Show();
  Frames(30);
  ASSERT_TRUE(engine::UIDriver::Press(*world, "playButton"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::LoadGame);
}

TEST_F(UIMainScreenTest, ReviewObjectsShowOnlyOutsideReviewEachTimeTheMenuOpens) {
  UIMainScreen& screen = *UIMainScreen::instance();
  ASSERT_FALSE(screen.hideObjectsInReview.empty());
  // The second true proves that a badge already shown is hidden again.
  for (bool inReview : {true, false, true}) {
    SCOPED_TRACE(inReview);
    UIMainScreen::SetReviewCheck([inReview] { return inReview; });
    screen.Show();
    Frames(30);
    EXPECT_EQ(Shown("adsBadge"), !inReview);
    screen.Hide();
    Frames(30);
  }
}

}  // namespace
