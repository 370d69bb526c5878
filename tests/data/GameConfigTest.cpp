/*
 * Pins the defaults of GameConfig and the two guards around its stored values. A setter drops a
 * value outside its write rule, while a getter replaces a stored value outside its read rule,
 * keeps the replacement and returns it. The rules and the repair values can differ from member to
 * member, so the tests plant raw values through GameConfigAccess and compare what the getter
 * returns with what is stored afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/GameConfig.h"

// Reaches the stored members the way a hand-edited asset or an old build could have left them.
struct GameConfigAccess {
  // Returning references lets a test plant a raw value and look at it again without running the
  // getter, whose repair would change it.
  static int& chestGoldAmout(GameConfig& c) { return c._chestGoldAmout; }
  static int& stageGoldIndexMax(GameConfig& c) { return c._stageGoldIndexMax; }
  static int& voteMode_0(GameConfig& c) { return c._voteMode_0; }
  static int& easyStage(GameConfig& c) { return c._easyStage; }
  static float& loseStreakStep(GameConfig& c) { return c._loseStreakStep; }
  static float& winStreakScale(GameConfig& c) { return c._winStreakScale; }
  static float& rangeViewMin(GameConfig& c) { return c._rangeViewMin; }
};

namespace {

using A = GameConfigAccess;

TEST(GameConfigTest, ANewRecordHoldsTheDefaults) {
  GameConfig c;
  EXPECT_EQ(c.timePlayToShowAds, 30.f);
  EXPECT_EQ(c.rebornType, RebornType::Continue);
  EXPECT_EQ(c.rebornBy, RebornBy::Ads);
  EXPECT_EQ(c.rewardCount, 5);
  EXPECT_EQ(c.buildVersion_AND, 999999999);
  EXPECT_EQ(c.scaleExtendAfterScan, 0.15f);
  EXPECT_EQ(A::chestGoldAmout(c), 5);  // the stored default, not its repair value
  EXPECT_EQ(c.stageGoldSequecy(), 3);
  EXPECT_EQ(c.stageCrazySequecy(), 8);
  EXPECT_EQ(c.easyStage(), 20);
  EXPECT_EQ(c.randomStageStart(), 20);
  EXPECT_EQ(c.rangeViewScale(), 1.01f);
  EXPECT_EQ(c.autoKillInRange(), 2);
  EXPECT_EQ(c.voteMode_0(), 1);
  EXPECT_EQ(c.voteRate(), 50);
  EXPECT_EQ(c.goldByAds(), 150);
  EXPECT_EQ(c.loseStreakStep(), 5.f);
}

TEST(GameConfigTest, ReadingRepairsOutOfRangeValuesInPlace) {
  GameConfig c;
  A::chestGoldAmout(c) = 0;
  EXPECT_EQ(c.chestGoldAmout(), 3) << "repaired to 3, not to the default 5";
  EXPECT_EQ(A::chestGoldAmout(c), 3) << "the repair stays";

  A::loseStreakStep(c) = 3.f;
  EXPECT_EQ(c.loseStreakStep(), 5.f);
  EXPECT_EQ(A::loseStreakStep(c), 5.f);
  // 7.5 is in range and survives, which shows that 3 was replaced for being too low and not
  // because the getter always returns 5.
  A::loseStreakStep(c) = 7.5f;
  EXPECT_EQ(c.loseStreakStep(), 7.5f);

  A::stageGoldIndexMax(c) = 0;
  EXPECT_EQ(c.stageGoldIndexMax(), 0) << "only values below 0 are repaired";
  A::stageGoldIndexMax(c) = -1;
  EXPECT_EQ(c.stageGoldIndexMax(), 5);

  A::winStreakScale(c) = 0.f;
  EXPECT_EQ(c.winStreakScale(), 0.f);
  A::voteMode_0(c) = -4;
  EXPECT_EQ(c.voteMode_0(), 0) << "repaired to 0 although the default is 1";
  A::easyStage(c) = -9;
  EXPECT_EQ(c.easyStage(), 20);
}

TEST(GameConfigTest, NanIsRepairedUnderAtOrBelowRulesOnly) {
  GameConfig c;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  A::rangeViewMin(c) = nan;
  EXPECT_EQ(c.rangeViewMin(), 0.5f);
  A::winStreakScale(c) = nan;
  // NaN makes every ordered comparison false, so a plain "below 0" test lets it through; it is
  // repaired only where a value has to prove that it lies above the limit.
  EXPECT_TRUE(std::isnan(c.winStreakScale()));
  A::loseStreakStep(c) = nan;
  EXPECT_EQ(c.loseStreakStep(), 5.f);
}

TEST(GameConfigTest, WritesOutsideTheRuleAreIgnored) {
  GameConfig c;
  c.SetChestGoldAmout(0);
  EXPECT_EQ(c.chestGoldAmout(), 5);
  // 1 is accepted and then read back unrepaired, so the limit lies between 0 and 1, well under
  // both the repair value 3 and the default 5.
  c.SetChestGoldAmout(1);
  EXPECT_EQ(c.chestGoldAmout(), 1);
  c.SetStageGoldIndexMax(0);  // write >= 0
  EXPECT_EQ(c.stageGoldIndexMax(), 0);
  c.SetStageGoldIndexMax(-1);
  EXPECT_EQ(c.stageGoldIndexMax(), 0);
  c.SetRangeViewMin(0.f);
  EXPECT_EQ(c.rangeViewMin(), 0.5f);
  c.SetRangeViewScale(1.f);  // write > 1
  EXPECT_EQ(c.rangeViewScale(), 1.01f);
  c.SetRangeViewScale(1.5f);
  EXPECT_EQ(c.rangeViewScale(), 1.5f);
  c.SetWinStreakStep(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(c.winStreakStep(), 5.f);
  c.SetVoteRate(-3);  // write any
  EXPECT_EQ(c.voteRate(), 0) << "stored, then repaired by the read";
  c.SetGoldByAds(0);
  EXPECT_EQ(c.goldByAds(), 150);
}

}  // namespace
