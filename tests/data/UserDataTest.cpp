/*
 * Checks the rules that the player's record applies when its values are set or read. Setters may
 * refuse a value, book sums or raise an event, and some getters repair or create the stored value
 * as they return it. The tests therefore compare the accessors with the raw fields behind them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/DateText.h"
#include "data/UserData.h"
#include "support/WorldTest.h"

namespace {

class UserDataTest : public WorldTest {
 protected:
  // Records each coin event as a pair of amount and new total, in the order they arrive.
  UserDataTest() {
    UserData::OnCoinChanged().Subscribe(this, "coin", [this](int change, int now) { coins.emplace_back(change, now); });
  }
  UserData user;
  std::vector<std::pair<int, int>> coins;
};

TEST_F(UserDataTest, MoneyChangesBookTheirSumsAndNotify) {
  user.SetTotalCoin(100);
  user.SetTotalCoin(100);  // no change, no event
  user.SetTotalCoin(70);
  // The amount carries no sign: going from 100 to 70 is reported as 30, and the new total shows
  // the direction.
  EXPECT_EQ(coins, (std::vector<std::pair<int, int>>{{100, 100}, {30, 70}}));
  EXPECT_EQ(user.totalCoinEarn, 100);
  EXPECT_EQ(user.totalCoinSpend, 30);
  int gems = 0;
  UserData::OnDiamondChanged().Subscribe(this, "gem", [&gems](int change, int) { gems += change; });
  user.SetTotalDiamond(-5);
  EXPECT_EQ(gems, 5);
  EXPECT_EQ(user.totalDiamondSpend, 5);
  UserData::OnDiamondChanged().Unsubscribe(this, "gem");
  // The step from -5 to 0 is a change too, but `gems` stays at 5 because the listener is gone.
  user.SetTotalDiamond(0);
  EXPECT_EQ(gems, 5);
}

TEST_F(UserDataTest, TheStageCounterIsRepairedFromTheWins) {
  user.totalWin = 12;
  // Reading is what repairs the counter: stage() finds it unset, takes the 12 wins and stores
  // them, as the raw field shows next.
  EXPECT_EQ(user.stage(), 12);
  EXPECT_EQ(user._stage, 12);
  user.SetStage(-1);
  EXPECT_EQ(user.stage(), 12);
  user.SetStage(3);
  EXPECT_EQ(user.stage(), 3) << "a counter above 0 is kept";
}

TEST_F(UserDataTest, CountersTakeOnlyPositiveValues) {
  user.SetSession(0);
  user.SetTotalPlay(-1);
  user.SetTotalWin(0);
  EXPECT_EQ(user.Session(), 0);
  EXPECT_EQ(user.TotalPlay(), 0);
  user.SetWinStreak(-2);  // streaks take anything
  EXPECT_EQ(user.WinStreak(), -2);
  // Above the 32-bit range, so the counter must be kept in 64 bits.
  user.SetTotalAdRewarded(1LL << 40);
  EXPECT_EQ(user.TotalAdRewarded(), 1LL << 40);
}

TEST_F(UserDataTest, DatesAndTextRules) {
  EXPECT_EQ(user.lastTimeUpdate(), DateText::kFallback);
  // The first read creates the date. The comparison is exact, which works because the test's clock
  // moves with frames and none runs here.
  EXPECT_EQ(user.fistTimeOpen(), DateText::Now()) << "created now, on the world's clock";
  user._lastTimeUpdate = "not a date";
  EXPECT_EQ(user.lastTimeUpdate(), DateText::kFallback);
  user.SetLastTimeUpdate(DateText::FromCivil(2030, 6, 1, 8, 0, 0));
  EXPECT_EQ(user._lastTimeUpdate, std::optional<std::string>("2030-06-01T08:00:00"));

  // The group is drawn at the first read, so any of the three is right; from then on a setter
  // cannot replace it.
  const std::string group = user.AbTesting();
  EXPECT_TRUE(group == "A" || group == "B" || group == "C");
  user.SetAbTesting("Z");
  EXPECT_EQ(user.AbTesting(), group) << "kept once drawn";
  user.SetSource("");
  EXPECT_FALSE(user.source.has_value());
  user.SetSource("store");
  EXPECT_EQ(user.Source(), "store");
}

}  // namespace
