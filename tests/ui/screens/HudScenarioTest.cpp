// The HUD in the whole game, booted headless and pressed through the finger path.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "outcome/PopupReward.h"
#include "support/GameScenario.h"
#include "ui/UIToast.h"
#include "ui/screens/UIInGame.h"

namespace {

class HudScenario : public GameScenario {};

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
  ASSERT_TRUE(RunUntil([&] { return DataManager::UserData()->totalCoin() == before + gift; }, 900));
}

}  // namespace
