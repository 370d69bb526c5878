// The HUD in the whole game, booted headless and pressed through the finger path.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "outcome/PopupReward.h"
#include "support/GameScenario.h"
#include "ui/UIToast.h"
#include "ui/screens/PopupRating.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIInfo.h"

namespace {

// Each test boots the game itself, since the fixture adds nothing. RunUntil and RunUntilState take
// a frame limit and report whether the condition came true, so a stalled step fails its ASSERT and
// the presses after it are not tried.
class HudScenario : public GameScenario {};

TEST_F(HudScenario, TheFirstStageOffersOnlyTheCleanItem) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  Press("UIMainScreen/playButton");
  ASSERT_TRUE(RunUntilState(GameState::Play, 900)) << GameStateName(GameStateManager::CurrentState());
  Frames(2);
  EXPECT_TRUE(Find("UIInGame/cleanButton")->activeInHierarchy());
  for (const char* item : {"UIInGame/lightButton", "UIInGame/ventButton", "UIInGame/mapButton", "UIInGame/hideButton",
                           "UIInGame/addTimeButton", "UIInGame/moneyX3Button", "UIInGame/playButton"})
    EXPECT_FALSE(Find(item)->activeInHierarchy()) << item;
  Press("UIInGame/pauseButton");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Pause);
  // Play is reached from pause in two ways here: through the resume button, then, after a second
  // pause, through the bare touch panel. The pause button is pressed again in between because the
  // panel has to be tried from Pause as well.
  Press("UIInGame/resumeButton");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play) << "the invitation lets the finger through";
  Press("UIInGame/pauseButton");
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Pause);
  Press("UIInGame/touchPanel");  // its centre: anywhere the pause screen shows nothing
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(HudScenario, AGoldStageOffersItsAdvertRewardsAndNoCleaning) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  // Written after Boot and before the play press, as that press starts the attempt whose kind
  // depends on this count.
  DataManager::UserData()->totalWin = 2;  // the third attempt is a gold stage
  Press("UIMainScreen/playButton");
  ASSERT_TRUE(RunUntilState(GameState::Play, 900)) << GameStateName(GameStateManager::CurrentState());
  Frames(2);
  for (const char* item : {"UIInGame/addTimeButton", "UIInGame/moneyX3Button", "UIInGame/UIInfo/timeTxt"})
    EXPECT_TRUE(Find(item)->activeInHierarchy()) << item;
  for (const char* item : {"UIInGame/cleanButton", "UIInGame/lightButton", "UIInGame/hideButton"})
    EXPECT_FALSE(Find(item)->activeInHierarchy()) << item;

  // The add-time reward: the video plays, then the timer gains 15 x 3 seconds.
  UIInfo* info = world->FindFirstComponent<UIInfo>(true);
  ASSERT_NE(info, nullptr);
  // The exact match shows that the clock has not started to run two frames into play. The sum
  // checked below rests on it: 15 + 15 x 3 = 60.
  ASSERT_FLOAT_EQ(info->timePlay, 15.f);
  Press("UIInGame/addTimeButton");
  // The wait ends at the first increase, so the exact check that follows also proves that the gain
  // arrives in one step.
  ASSERT_TRUE(RunUntil([info] { return info->timePlay > 15.f; }, 900));
  EXPECT_FLOAT_EQ(info->timePlay, 60.f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(HudScenario, TheRatingPromptFollowsADueWinOnceASession) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  DataManager::GameConfig()->promtRateAtWin = 1;  // every win is due
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // The first attempt starts from the main menu and the second from the result screen of the
    // first, so both wins belong to one session.
    Press(attempt == 0 ? "UIMainScreen/playButton" : "UIGameOver/nextButton");
    ASSERT_TRUE(RunUntilState(GameState::Play, 900)) << GameStateName(GameStateManager::CurrentState());
    UIInGame::instance()->Ins_BtnGameComplete();
    ASSERT_TRUE(RunUntilState(GameState::Complete, 900));
    // Kept as a value and not asserted, because running out of frames is the expected result of
    // the second attempt. That round waits the full 600 frames before it counts as not shown.
    const bool shown = RunUntil([] { return PopupRating::Status() == UIAnimStatus::IsShow; }, 600);
    EXPECT_EQ(shown, attempt == 0) << "never a second time in one session";
    if (!shown) break;
    ASSERT_TRUE(RunUntil([this] { return Find("PopupRating/laterButton")->activeInHierarchy(); }, 200));
    Press("PopupRating/laterButton");
    ASSERT_TRUE(RunUntil([] { return PopupRating::Status() == UIAnimStatus::IsHide; }, 60));
    EXPECT_TRUE(PopupRating::IsAutoPromtRate());
    // Undo what the answer stored, so only the session keeps the next win from asking again.
    PopupRating::SetIsAutoPromtRate(false);
    PopupRating::SetLastTimePromtRate(DateText::kFallback);
  }
}

TEST_F(HudScenario, TheMainMenuGiftPaysItsCashAfterTheVideo) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  const int before = DataManager::UserData()->totalCoin();
  const int gift = DataManager::GameConfig()->goldByAds();
  // The start-up's loading toast shields the screen until it goes.
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  Press("UIMainScreen/giftAdsButton");
  ASSERT_TRUE(RunUntil([] { return PopupReward::Status() == UIAnimStatus::IsShow; }, 120));
  Press("PopupReward/claimByAdsButton");
  // Compared for equality with the balance read before the press, so a payment of the wrong size
  // runs out of frames and fails.
  ASSERT_TRUE(RunUntil([&] { return DataManager::UserData()->totalCoin() == before + gift; }, 900));
}

}  // namespace
