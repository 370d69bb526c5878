/*
 * Checks how the stage list picks, unlocks, saves and restores stages. Tests fill a numbered list
 * with Make, then ask for a stage by play count, wins, index or succession, and look at both the
 * returned stage and the flags it leaves behind. The asset remembers its current stage between
 * calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/DataTestSupport.h"
#include "data/GameConfig.h"
#include "data/StagesAsset.h"
#include "engine/util/Random.h"

namespace {

class StagesAssetTest : public WorldTest {
 protected:
  // Refills the list but leaves the asset's current stage as it was.
  void Make(int count) {
    stages.list.clear();
    for (int i = 0; i < count; ++i) stages.list.push_back(MakeStage(i, "Stage_" + std::to_string(i), i == 0));
  }
  int CurrentIndex() { return stages.Current() ? stages.Current()->index : -1; }

  StagesAsset stages;
  // The fixed seed makes the draws the same in every run.
  engine::Random random{3};
};

TEST_F(StagesAssetTest, TheOrderedPhaseTakesTheListPosition) {
  Make(30);
  // With a first argument below 20 the choice is the list position itself. Choosing also unlocks
  // and selects the stage, and takes the selection away from the one before.
  EXPECT_EQ(stages.GetRandom(0, 20, 20, random)->index, 0);
  EXPECT_EQ(stages.GetRandom(7, 20, 20, random)->index, 7);
  EXPECT_TRUE(stages.list[7]->isUnlocked);
  EXPECT_TRUE(stages.list[7]->isSelected);
  EXPECT_FALSE(stages.list[0]->isSelected);
  Make(5);
  EXPECT_EQ(stages.GetRandom(7, 20, 20, random)->index, 4) << "limited to the last position";
}

TEST_F(StagesAssetTest, TheRandomPhaseDrawsOnlyLaterStages) {
  Make(30);
  std::set<int> drawn;
  // Ten stages, 20 to 29, can be drawn. 200 draws are plenty to see more than five of them, while
  // a fixed choice would give one.
  for (int i = 0; i < 200; ++i) drawn.insert(stages.GetRandom(20, 20, 20, random)->index);
  EXPECT_GE(*drawn.begin(), 20);
  EXPECT_GT(drawn.size(), 5u);
  Make(10);  // no stage with index 20 or more: the current stage stays
  stages.SetCurrent(stages.list[3]);
  EXPECT_EQ(stages.GetRandom(25, 20, 20, random)->index, 3);
}

TEST_F(StagesAssetTest, TheModeFollowsTheWins) {
  Make(30);
  GameConfig config;
  struct Case {
    int wins;
    GameMode mode;
    int index;  // -1: any
  };
  // In the expected Gold stages the index follows the tens of the wins, 2 giving 0 and 12 giving
  // 1, while 52 is brought back to 0 by the default limit. With that limit set to 0 further down,
  // 22 gives 2.
  for (const Case& c : {Case{2, GameMode::Gold, 0}, Case{12, GameMode::Gold, 1}, Case{52, GameMode::Gold, 0},
                        Case{7, GameMode::Crazy, -1}, Case{9, GameMode::Normal, -1}, Case{10, GameMode::Normal, -1}}) {
    GameMode mode = GameMode::Normal;
    auto stage = stages.ChooseStage(c.wins, config, mode);
    EXPECT_EQ(mode, c.mode) << c.wins;
    ASSERT_TRUE(stage);
    if (c.index >= 0) {
      EXPECT_EQ(stage->index, c.index) << c.wins;
    }
    EXPECT_EQ(stages.Current(), stage);
  }
  config.SetStageGoldIndexMax(0);  // unreduced
  GameMode mode = GameMode::Normal;
  EXPECT_EQ(stages.ChooseStage(22, config, mode)->index, 2);
  EXPECT_EQ(mode, GameMode::Gold);
}

TEST_F(StagesAssetTest, GetStageByIndexAndNext) {
  Make(6);
  EXPECT_EQ(stages.GetStageByIndex(3)->index, 3);
  EXPECT_TRUE(stages.list[3]->isUnlocked);
  EXPECT_EQ(stages.GetStageByIndex(99)->index, 3) << "no match: unchanged";
  // Next goes from 3 straight to 5, the stage unlocked here, and stays there at the end of the
  // list.
  stages.list[5]->isUnlocked = true;
  EXPECT_EQ(stages.Next()->index, 5);
  EXPECT_EQ(stages.Next()->index, 5);
}

TEST_F(StagesAssetTest, MergingSavedStagesTakesBackTheirProgress) {
  Make(4);
  stages.list[2]->unlockPay = 1;
  // Stage 2 is worth saving once something was paid towards it; the untouched stages 1 and 3 are
  // left out.
  EXPECT_EQ(stages.stageSaveList(), (StagesAsset::ItemList{stages.list[0], stages.list[2]}));
  StageData saved;
  saved.id = "Stage_1";
  saved.isUnlocked = true;
  saved.star = 3;
  saved.score = 900;
  // Too large for 32 bits, so a narrowing on the way would show.
  saved.totalTimePlay = 1LL << 33;
  saved.time = 9.f;       // not taken back
  saved.totalReborn = 4;  // not taken back
  saved.unlockBy = UnlockType::Gold;
  saved.index = 42;
  // The saved stage finds its place by id: "Stage_1" lands at position 1 in spite of its index of
  // 42.
  stages.ConvertToData({saved});
  const StageData& s = *stages.list[1];
  EXPECT_TRUE(s.isUnlocked);
  EXPECT_EQ(s.star, 3);
  EXPECT_EQ(s.score, 900);
  EXPECT_EQ(s.totalTimePlay, 1LL << 33);
  EXPECT_EQ(s.time, 0.f);
  EXPECT_EQ(s.totalReborn, 0);
  EXPECT_EQ(s.unlockBy, UnlockType::Star);
  EXPECT_EQ(s.index, 1) << "renumbered by position";
}

TEST_F(StagesAssetTest, AddAllStagesNamesOneStagePerTemplate) {
  // The template's name becomes the id, while the shown name counts from 1 and the index from 0.
  stages.stages = {"Ship", "Lab"};
  stages.AddAllStages();
  ASSERT_EQ(stages.list.size(), 2u);
  EXPECT_EQ(stages.list[1]->name, std::optional<std::string>("Stage 2"));
  EXPECT_EQ(stages.list[1]->id, std::optional<std::string>("Lab"));
  EXPECT_EQ(stages.list[1]->index, 1);
}

}  // namespace
