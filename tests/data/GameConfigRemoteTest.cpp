/*
 * Checks the path from fetched texts to a GameConfig: the defaults that are registered, the
 * parsing of each text and the rules that decide whether a value is kept. Each config test builds
 * its own config, and the Apply tests pass it a RemoteValueMap and read the result back. Some
 * members are read through getters that repair a bad value, others are plain fields that show what
 * was stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "data/GameConfig.h"
#include "data/GameConfigRemote.h"
#include "data/RemoteValueMap.h"

namespace {

TEST(GameConfigRemoteTest, RegistersTheDefaultsInOrderWithTheirKinds) {
  GameConfig c;
  std::vector<RemoteDefault> d = GameConfigRemote::RegisterDefaults(c);
  // Fatal on purpose: the fixed indexes below, up to 24, would read past the end of a shorter
  // list.
  ASSERT_EQ(d.size(), 29u);
  EXPECT_EQ(d.front().key, "timePlayToShowAds");
  EXPECT_EQ(std::get<float>(d.front().value), 30.f);
  EXPECT_EQ(d[4].key, "autoKillInRange");
  EXPECT_EQ(std::get<int>(d[4].value), 2);
  EXPECT_EQ(d[21].key, "voteMaxByAds");
  EXPECT_EQ(d[24].key, "adInterNotToReward");
  EXPECT_EQ(d.back().key, "buildVersion_AND");
  EXPECT_EQ(std::get<int>(d.back().value), 999999999);
  for (const RemoteDefault& e : d) {
    EXPECT_NE(e.key, "easyStage");
    EXPECT_NE(e.key, "randomStageStart");
    // The expected kind is derived from the key's name, so a new decimal key outside these three
    // name patterns fails here until the condition is extended.
    const bool decimal =
        e.key.rfind("range", 0) == 0 || e.key.find("Streak") != std::string::npos || e.key.rfind("timePlay", 0) == 0;
    EXPECT_EQ(std::holds_alternative<float>(e.value), decimal) << e.key;
  }
}

TEST(GameConfigRemoteTest, AppliesFetchedValuesByTheirRules) {
  GameConfig c;
  RemoteValueMap v({{"rangeViewMin", "-2"},       // a sign does not parse: unchanged
                    {"rangeViewMax", ".25"},      // a quarter with a decimal point is stored
                    {"winStreakStep", "1e2"},     // an exponent does not parse
                    {"loseStreakScale", " 0.3"},  // nor surrounding space
                    {"easyStage", "0"},           // dropped: must be above 0
                    {"randomStageStart", "25"},
                    {"goldByAds", "0"},          // stored, repaired by the next read
                    {"voteMaxByAds", "9"},       // registered name, not the one read back
                    {"autoInterToReward", "0"},  // read into adInterNotToReward
                    {"becomeKiller", "-5"},
                    {"suggestUpdateVersion", "4294967298"},  // cut to 32 bits: 2
                    {"autoKillInRange", "-1"},               // dropped: must be >= 0
                    {"canKillFront", "0"},
                    {"timePlayToShowAds", "12.5"},
                    {"goldScale", "abc"}});  // not a whole number: unchanged
  GameConfigRemote::Apply(c, v);
  EXPECT_EQ(c.rangeViewMin(), 0.5f);
  EXPECT_EQ(c.rangeViewMax(), 0.25f);
  EXPECT_EQ(c.winStreakStep(), 5.f);
  EXPECT_EQ(c.loseStreakScale(), 0.5f);
  EXPECT_EQ(c.easyStage(), 20);
  EXPECT_EQ(c.randomStageStart(), 25);
  EXPECT_EQ(c.goldByAds(), 150);
  EXPECT_EQ(c.voteMaxByAds(), 1);
  EXPECT_EQ(c.adInterNotToReward, 0);
  // No range rule guards this field, so the negative number arrives unchanged.
  EXPECT_EQ(c.becomeKiller, -5);
  EXPECT_EQ(c.suggestUpdateVersion, 2);
  EXPECT_EQ(c.autoKillInRange(), 2);
  EXPECT_EQ(c.canKillFront(), 0);
  EXPECT_EQ(c.timePlayToShowAds, 12.5f);
  EXPECT_EQ(c.goldScale(), 5);
}

TEST(GameConfigRemoteTest, NothingFetchedChangesNothing) {
  GameConfig c;
  // 3 differs from the default 1, so an Apply that wrote defaults back for absent keys would be
  // noticed.
  c.SetVoteMaxByAds(3);
  RemoteValueMap none;
  GameConfigRemote::Apply(c, none);
  EXPECT_EQ(c.voteMaxByAds(), 3);
  EXPECT_EQ(c.timePlayToShowAds, 30.f);
  EXPECT_EQ(none.GetInt("voteMax", 11), 11);
  EXPECT_FALSE(GameConfigRemote::ApplyIfLoaded(none)) << "no data manager, no loaded user";
}

TEST(RemoteValuesTest, DecimalsParseOnlyInThePlainForm) {
  EXPECT_EQ(RemoteValues::ParseDecimal("0.25"), 0.25f);
  EXPECT_EQ(RemoteValues::ParseDecimal("3"), 3.f);
  EXPECT_EQ(RemoteValues::ParseDecimal("3."), 3.f);
  // A lenient parser such as strtof would take several of these, at least in part: "1e3" as 1000,
  // "1,5" as 1.
  for (const char* bad : {"", ".", "-1", "+1", "1,5", "1.2.3", "1e3", " 1", "1 ", "1,000", "inf", "nan"})
    EXPECT_FALSE(RemoteValues::ParseDecimal(bad).has_value()) << bad;
}

}  // namespace
