// The main screen's progress through the current block of ten stages.
#include "outcome/UIStageProcess.h"

#include "core/ObjectPool.h"
#include "outcome/ResultTestSupport.h"

namespace {

class UIStageProcessTest : public ResultWorldTest {};

TEST_F(UIStageProcessTest, TwentyThreeWinsShowTheBlockFromTwentyOneWithTheFourthCurrent) {
  Build();
  UIStageProcess* bar = world->FindFirstComponent<UIStageProcess>();
  ASSERT_NE(bar, nullptr);
  user->totalWin = 23;
  GameStateManager::LoadMain();
  GameStateManager::Idle();
  Frames(1);
  ASSERT_EQ(bar->processItems.size(), 10u);
  std::vector<std::string> labels, gifts;
  for (auto& item : bar->processItems) {
    labels.push_back(item->txtStage->text);
    gifts.push_back(item->txtGift->text);
  }
  // Gold stage third, free outfit every fifth, crazy stage eighth (the shipped configuration).
  EXPECT_EQ(labels, (std::vector<std::string>{"21", "", "23", "", "25", "", "", "28", "", "30"}));
  EXPECT_EQ(gifts, (std::vector<std::string>{"", "", "", "", "SKIN", "", "", "CRAZY", "", "SKIN"}))
      << "gifts of passed stages are not shown";
  EXPECT_EQ(bar->processItems[3]->longBar->gameObject().activeSelf(), false);
  EXPECT_EQ(bar->processItems[3]->shortBar->color, bar->colorCurrent);
  EXPECT_EQ(bar->processItems[2]->longBar->color, bar->colorPassed);
  EXPECT_EQ(bar->processItems[4]->longBar->color, bar->colorNext);
}

}  // namespace
