// The coin balance: every change is booked and saved at once, the display counts a credit up to the new balance and
// shows a debit at once, and a credit from a button sends its burst of coins.
#include "outcome/CoinManager.h"

#include "engine/scene/GameObject.h"
#include "outcome/ResultTestSupport.h"

namespace {

class CoinManagerTest : public ResultWorldTest {
 protected:
  void SetUp() override {
    Build();
    coins = CoinManager::instance();
    ASSERT_NE(coins, nullptr);
  }
  CoinManager* coins = nullptr;
};

TEST_F(CoinManagerTest, ACreditCountsUpToTheNewBalanceAndADebitShowsAtOnce) {
  CoinManager::Add(100);
  EXPECT_EQ(user->coin, 100);
  EXPECT_EQ(SavedCoins(), 100);
  EXPECT_EQ(coins->shownCoin(), 0) << "the count starts from the old balance";
  Frames(15);  // a quarter of a second: half way
  EXPECT_GT(coins->shownCoin(), 20);
  EXPECT_LT(coins->shownCoin(), 80);
  Frames(20);
  EXPECT_EQ(coins->shownCoin(), 100);
  EXPECT_EQ(coins->number->text, "100");

  CoinManager::Add(37);
  Frames(5);
  CoinManager::Add(-30);  // spending mid-count shows the final balance at once
  EXPECT_EQ(coins->number->text, "107");
  Frames(60);
  EXPECT_EQ(coins->number->text, "107");
  EXPECT_EQ(user->totalCoinSpend, 30);
  EXPECT_EQ(SavedCoins(), 107);
}

TEST_F(CoinManagerTest, ACreditFromAButtonSendsOneCoinMoreThanItPaysUpToTwenty) {
  engine::Transform& from = Make("button").transform();
  struct Case {
    int amount, flying;
  };
  for (const Case& c : {Case{50, 20}, Case{5, 6}, Case{19, 20}, Case{1, 2}}) {
    CoinManager::Add(c.amount, &from);
    EXPECT_EQ(coins->lastFlyingCoins(), c.flying) << c.amount;
  }
  CoinManager::Add(5);
  EXPECT_EQ(coins->lastFlyingCoins(), 0) << "nothing flies without a start";
  Frames(90);
  EXPECT_EQ(coins->number->text, std::to_string(50 + 5 + 19 + 1 + 5));
  EXPECT_EQ(ObjectPool::CountSpawned(coins->coinTemplate.get()), 0) << "every coin is back in the pool";
}

TEST_F(CoinManagerTest, ACoinVideoPaysTheConfiguredCoinsOnlyWhenWatched) {
  Run(1.f);
  std::vector<AdEvent> heard;
  CoinManager::GetByAds(nullptr, "Coin", [&](AdEvent e) { heard.push_back(e); });
  Run(kCountdown + 1.f);
  ASSERT_EQ(heard, std::vector<AdEvent>{AdEvent::Success});
  EXPECT_EQ(user->coin, CoinManager::CoinByAds());
  EXPECT_EQ(CoinManager::CoinByAdsFormat(16), "<size=16>+</size>150");

  AdsBehaviourSetting::Set(AdsBehaviour::Off);
  heard.clear();
  CoinManager::GetByAds(nullptr, "Coin", [&](AdEvent e) { heard.push_back(e); });
  Run(kCountdown + 1.f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0], AdEvent::Success);
  EXPECT_EQ(user->coin, 150);
}

}  // namespace
