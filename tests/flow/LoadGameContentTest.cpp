// The stage preparation behind the loading view: one answer per preparation, success only once the stage left Init
// and the bar is full, failure after 15 s of game time in Init or at a return to the menu.
#include "flow/LoadGameContent.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/FileExtend.h"
#include "engine/tween/TweenManager.h"
#include "flow/LoadingViewScene.h"

namespace {

class LoadGameContentTest : public LoadingViewScene {
 protected:
  LoadGameContentTest() {
    content = &Make("LoadGameContent").AddComponent<LoadGameContent>();
    Frames(1);  // it listens to downloads from its start
  }

  void Prepare() {
    ASSERT_TRUE(LoadGameContent::PrepairDataToPlay(nullptr, [this](bool ok) {
      ++answers;
      result = ok;
    }));
  }
  // The gameplay side: Ready `seconds` of game time after Init was asked for.
  void ReadyAfter(float seconds) {
    GameStateManager::Subscribe(&scope, "test", [this, seconds](GameState current, GameState, const EventParam&) {
      if (current == GameState::Init) world->tweens().DelayedCall(seconds, [] { GameStateManager::Ready(); });
    });
  }
  float RunUntilAnswered(int limit = 2000) {
    const float start = world->time().time();
    FramesUntil([this] { return answers > 0; }, limit);
    return world->time().time() - start;
  }

  LoadGameContent* content = nullptr;
  engine::ListenerScope scope;
  int answers = 0;
  std::optional<bool> result;
};

TEST_F(LoadGameContentTest, AStageReadyInThreeSecondsSucceedsOnceTheBarIsFull) {
  ReadyAfter(3.f);
  Prepare();
  const float took = RunUntilAnswered();
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(*result);
  EXPECT_GE(UILoadGame::currentProcess(), 1.f);
  EXPECT_NEAR(took, 3.f, 0.1f) << "the bar was full long before; Ready ends the wait";
  EXPECT_EQ(content->loadMidiStatus, FileStatus::Success);
  Frames(60);
  EXPECT_EQ(answers, 1);
}

TEST_F(LoadGameContentTest, AStageStillInInitAfterFifteenSecondsFailsWithAFullBar) {
  Prepare();
  FramesUntil([] { return UILoadGame::currentProcess() >= 1.f; });
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);
  const float took = RunUntilAnswered(3000);
  ASSERT_EQ(answers, 1);
  EXPECT_FALSE(*result);
  EXPECT_GT(took, LoadGameContent::kTimeOut - 0.5f);
  EXPECT_LE(UILoadGame::currentProcess(), 0.f) << "the bar ran down before the answer";
  EXPECT_EQ(anim->Status(), UIAnimStatus::IsHide);
}

TEST_F(LoadGameContentTest, AReturnToTheMenuDuringTheWaitFailsSoon) {
  Prepare();
  Frames(5);
  GameStateManager::Idle();
  const float took = RunUntilAnswered();
  ASSERT_EQ(answers, 1);
  EXPECT_FALSE(*result);
  EXPECT_LT(took, 2.f);
}

TEST_F(LoadGameContentTest, DownloadProgressMovesTheBarWithinItsShare) {
  FileExtend::OnProcessChanged().Invoke(0.5f);
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), 0.4f) << "0.1 + 0.6 x progress while sounds are pending";
  FileExtend::OnProcessChanged().Invoke(1.f);
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), 0.4f) << "only progress strictly between 0 and 1";
  content->loadAudioStatus = FileStatus::Success;
  FileExtend::OnProcessChanged().Invoke(0.5f);
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), 0.75f);
  content->loadMidiStatus = FileStatus::Success;
  FileExtend::OnProcessChanged().Invoke(0.2f);
  EXPECT_FLOAT_EQ(UILoadGame::currentProcess(), 0.75f);
}

}  // namespace
