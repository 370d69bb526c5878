// The reward bar of the result screen: the wins towards the next free skin, and the free skin after every
// rewardCount-th win, whatever rewardCount is (0: no free skins and an empty bar).
#include "outcome/UIReward.h"

#include <cmath>

#include "data/GameConfig.h"
#include "outcome/ResultTestSupport.h"
#include "outcome/ShopPicture.h"
#include "outcome/UIGameOver.h"
#include "ui/UIPalette.h"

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
  // The thumb shows the skin's shop picture in its own colours, or its tile colour when it has none.
  void ExpectThumbShows(const std::shared_ptr<SkinData>& skin, const std::string& at) const {
    ASSERT_NE(skin, nullptr) << at;
    const engine::Sprite picture = ShopPicture::For(skin->id, skin->main);
    EXPECT_EQ(reward->imgThumb->sprite.texture, picture.texture) << at << ": " << skin->id.value_or("");
    const glm::vec4 colour = picture ? UIPalette::kPicture : ShopPicture::TileColour(skin->id);
    EXPECT_EQ(reward->imgThumb->color, colour) << at;
  }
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

TEST_F(UIRewardTest, TheThumbPicturesTheSkinToWinUnderAShadeThatLiftsWithTheWins) {
  DataManager::GameConfig()->rewardCount = 5;
  auto& skins = DataManager::SkinsAsset()->list;
  ASSERT_GE(skins.size(), 3u);
  // The first skin not owned is the one pictured; owning it moves the picture on to the next.
  skins[1]->isUnlocked = true;
  struct Case {
    int wins;
    float shaded;  // the part of the picture still covered
  };
  for (const Case& c : {Case{0, 1.f}, Case{2, 0.6f}, Case{4, 0.2f}}) {
    ShowResult(c.wins);
    const std::string at = std::to_string(c.wins) + " wins";
    ExpectThumbShows(UIReward::NextFreeSkin(), at);
    EXPECT_NE(UIReward::NextFreeSkin(), skins[1]) << at;
    EXPECT_NEAR(reward->imgFill->fillAmount(), c.shaded, 1e-4f) << at;
    Leave();
  }
  ShowResult(5);
  ExpectThumbShows(reward->offered, "the claim");
  EXPECT_NEAR(reward->imgFill->fillAmount(), 0.f, 1e-4f);
  Leave();
  for (auto& skin : skins) skin->isUnlocked = true;
  ShowResult(3);
  EXPECT_EQ(reward->imgThumb->sprite.texture, reward->defaultThumb.texture) << "nothing is left to win";
  EXPECT_EQ(reward->imgThumb->color, reward->defaultThumbColour);
}

TEST_F(UIRewardTest, WithEverySkinOwnedTheFifthWinOffersNothing) {
  for (auto& skin : DataManager::SkinsAsset()->list) skin->isUnlocked = true;
  ShowResult(5);
  EXPECT_EQ(reward->offered, nullptr);
  EXPECT_FALSE(Shown(reward->btnClaim.get()));
  EXPECT_NEAR(reward->shownProcess(), 1.f, 1e-4f);
}

}  // namespace
