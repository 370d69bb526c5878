// The reward bar of the result screen: the wins towards the next free skin, and the free skin after every
// rewardCount-th win, whatever rewardCount is (0: no free skins and an empty bar).
#include "outcome/UIReward.h"

#include <cmath>

#include "data/GameConfig.h"
#include "outcome/ResultTestSupport.h"
#include "outcome/UIGameOver.h"

namespace {

class UIRewardTest : public ResultWorldTest {
 protected:
  void SetUp() override {
    Build();
    Run(1.f);  // the first video loads
    screen = UIGameOver::instance();
    reward = screen->uiReward.get();
    ASSERT_NE(reward, nullptr);
  }
  // A won stage's result with the bar on show.
  void ShowResult(int wins) {
    user->totalWin = wins;
    GameStateManager::Complete();
    screen->Show(GameState::Complete, {});
    Run(1.5f);
  }
  void Leave() {
    screen->Back();
    Run(0.5f);
  }
  UIGameOver* screen = nullptr;
  static bool Shown(engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }
  UIReward* reward = nullptr;
};

TEST_F(UIRewardTest, TheFreeSkinComesAtEveryRewardCountthWin) {
  struct Case {
    int wins, every;
    bool claim;
    float bar;
    const char* text;
  };
  for (const Case& c :
       {Case{0, 5, false, 0.f, "0%"}, Case{4, 5, false, 0.8f, "80%"}, Case{10, 5, true, 1.f, "100%"},
        Case{12, 5, false, 0.4f, "40%"}, Case{3, 3, true, 1.f, "100%"}, Case{5, 3, false, 2.f / 3.f, "66%"},
        Case{6, 3, true, 1.f, "100%"}, Case{5, 0, false, 0.f, "0%"}, Case{0, 0, false, 0.f, "0%"}}) {
    DataManager::GameConfig()->rewardCount = c.every;
    ShowResult(c.wins);
    const std::string at = std::to_string(c.wins) + " wins, every " + std::to_string(c.every);
    EXPECT_EQ(Shown(reward->btnClaim.get()), c.claim) << at;
    EXPECT_EQ(reward->offered != nullptr, c.claim) << at;
    EXPECT_FALSE(std::isnan(reward->shownProcess())) << at;
    EXPECT_NEAR(reward->shownProcess(), c.bar, 1e-4f) << at;
    EXPECT_EQ(reward->processStatus->text, c.text) << at;
    Leave();
  }
}

TEST_F(UIRewardTest, AWatchedClaimUnlocksTheOfferedSkinWearsItAndSavesIt) {
  ShowResult(5);
  ASSERT_NE(reward->offered, nullptr);
  const std::string id = reward->offered->id.value_or("");
  EXPECT_FALSE(reward->offered->isUnlocked);
  ASSERT_TRUE(reward->btnClaim->Press());
  Run(kCountdown + 1.5f);
  EXPECT_TRUE(reward->offered->isUnlocked);
  EXPECT_EQ(DataManager::CurrentSkin()->id, id);
  EXPECT_FALSE(reward->btnClaim->interactable);
  std::unique_ptr<GameData> saved = ReadSave();
  ASSERT_NE(saved, nullptr);
  bool kept = false;
  for (const SaveData& skin : *saved->skins) kept |= skin.id == id && skin.isUnlocked && skin.isSelected;
  EXPECT_TRUE(kept) << id;
}

TEST_F(UIRewardTest, WithEverySkinOwnedTheFifthWinOffersNothing) {
  for (auto& skin : DataManager::SkinsAsset()->list) skin->isUnlocked = true;
  ShowResult(5);
  EXPECT_EQ(reward->offered, nullptr);
  EXPECT_FALSE(Shown(reward->btnClaim.get()));
  EXPECT_NEAR(reward->shownProcess(), 1.f, 1e-4f);
}

}  // namespace
