// The skin shop in the whole game: opened from the main menu, an item bought with a finger, and the purchase still
// there when the game is launched again.
#include "outcome/PopupSkin.h"

#include "data/DataManager.h"
#include "data/UserData.h"
#include "outcome/CoinManager.h"
#include "support/GameScenario.h"
#include "ui/UIToast.h"

namespace {

class ShopScenario : public GameScenario {};

TEST_F(ShopScenario, ASkinBoughtFromTheMenuIsWornAndKeptAcrossLaunches) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  CoinManager::Add(150);
  // Whatever the start-up still shows over the menu goes first, as a person would wait for it.
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 600));
  Press("UIMainScreen/skinButton");
  ASSERT_TRUE(RunUntil([] { return PopupSkin::Status() == UIAnimStatus::IsShow; }, 120));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::InShop);
  Press("PopupSkin/Astronaut/btnGold");
  EXPECT_EQ(DataManager::UserData()->coin, 50);
  EXPECT_EQ(DataManager::CurrentSkin()->id, "Astronaut");
  EXPECT_EQ(ControlPath::WhyNotPressable(*Find("PopupSkin/Chef/btnGold")), "") << "the next skin is still for sale";
  Press("PopupSkin/btnBack");
  ASSERT_TRUE(RunUntilState(GameState::Idle, 120));
  ASSERT_TRUE(RunUntil([] { return PopupSkin::Status() == UIAnimStatus::IsHide; }, 120));

  Shutdown();
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  EXPECT_EQ(DataManager::UserData()->coin, 50);
  EXPECT_EQ(DataManager::CurrentSkin()->id, "Astronaut");
  EXPECT_TRUE(DataManager::CurrentSkin()->isUnlocked);
  EXPECT_EQ(Find("CoinManager/display/number")->GetComponent<engine::Text>()->text, "50");
}

}  // namespace
