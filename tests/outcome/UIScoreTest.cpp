// The score display: the high-score banner once per display when the score beats 50 and the stage's best, and the
// combo streak of the Scale display raising the statistics' best combo.
#include "outcome/UIScore.h"

#include "data/StageData.h"
#include "outcome/ResultTestSupport.h"
#include "ui/UIPerfectToast.h"

namespace {

class UIScoreTest : public ResultWorldTest {
 protected:
  void SetUp() override {
    Build();
    score = UIScore::instance();
    ASSERT_NE(score, nullptr);
    ASSERT_NE(score->perfectToast.get(), nullptr);
    GameStatisticsManager::SetCombo(0);
  }
  std::string Banner() const { return UIPerfectToast::instance()->textMes->text; }
  UIScore* score = nullptr;
};

TEST_F(UIScoreTest, TheHighScoreBannerShowsOnceWhenTheScoreBeatsFiftyAndTheStageBest) {
  DataManager::CurrentStage()->score = 80;
  for (int value : {10, 60, 80}) {
    GameStatisticsManager::SetScore(value);
    EXPECT_EQ(score->scoreTxt->text, std::to_string(value));
    EXPECT_NE(Banner(), "HIGH SCORE") << value;
  }
  GameStatisticsManager::SetScore(81);
  EXPECT_EQ(Banner(), "HIGH SCORE");
  EXPECT_TRUE(score->isShowHighScore);
  UIPerfectToast::instance()->textMes->SetText("");
  GameStatisticsManager::SetScore(200);
  EXPECT_EQ(Banner(), "") << "once in the display's life";
}

TEST_F(UIScoreTest, AStreakOfPerfectsCountsAndRaisesTheBestComboUntilItBreaks) {
  for (int p : {1, 2, 3}) {
    GameStatisticsManager::SetPerfect(p);
    Frames(3);  // the display answers 0.025 s later
  }
  EXPECT_EQ(score->combo, 3);
  EXPECT_EQ(GameStatisticsManager::Combo(), 3);
  EXPECT_EQ(score->comboTxt->text, "3");
  EXPECT_TRUE(score->comboTxt->gameObject().activeSelf());
  GameStatisticsManager::SetPerfect(0);
  Frames(3);
  EXPECT_EQ(score->combo, 0);
  EXPECT_EQ(score->comboTxt->text, "1");
  EXPECT_FALSE(score->comboTxt->gameObject().activeSelf());
  GameStatisticsManager::SetPerfect(1);
  Frames(3);
  EXPECT_EQ(GameStatisticsManager::Combo(), 3) << "a shorter streak keeps the best";
}

}  // namespace
