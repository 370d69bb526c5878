// The result screen in the whole game: a lost stage pays at least 5 coins, types its reason, and its revival offer,
// bought with a watched video, asks for the stage to go on.
#include "outcome/UIGameOver.h"

#include <vector>

#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "support/GameScenario.h"
#include "ui/UIToast.h"

namespace {

class ResultScenario : public GameScenario {
 protected:
  static bool ResultShown() {
    UIGameOver* screen = UIGameOver::instance();
    return screen && screen->Status == UIAnimStatus::IsShow;
  }
};

TEST_F(ResultScenario, ALostStagePaysItsMinimumAndAWatchedRevivalAsksForTheStageToGoOn) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 600));
  Press("UIMainScreen/playButton");
  ASSERT_TRUE(RunUntilState(GameState::Play, 1800));
  std::vector<GameState> states;
  engine::ListenerScope scope;
  GameStateManager::Subscribe(
      engine::ListenerOwner(scope), "record",
      [&states](GameState current, GameState, const EventParam&) { states.push_back(current); });

  GameStateManager::WaitGameOver(EventParam(MessageGSOver{GameMode::Normal, EventID::OnEnemyScanDie}));
  ASSERT_TRUE(RunUntilState(GameState::GameOver, 600));
  ASSERT_TRUE(RunUntil(&ResultShown, 600));
  Frames(150);  // the reason is typed over two seconds
  EXPECT_EQ(DataManager::UserData()->coin, 5) << "a stage without gold still pays 5";
  EXPECT_EQ(Find("UIGameOver/stageName")->GetComponent<engine::Text>()->text, "THE IMPOSTOR\nHAS BEEN\nEJECTED!");

  Press("UIGameOver/continueButton");
  ASSERT_TRUE(RunUntil([] { return UIGameOver::instance()->isCountingDown(); }, 120));
  Press("UIGameOver/rebornByAdsButton");
  ASSERT_TRUE(RunUntil([&states] { return !states.empty() && states.back() != GameState::GameOver; }, 600));
  EXPECT_EQ(states.back(), GameState::RebornContinue);
  EXPECT_EQ(UIGameOver::instance()->rebornCount, 1);
  EXPECT_EQ(DataManager::UserData()->coin, 5) << "a video revival costs no coins";
}

}  // namespace
