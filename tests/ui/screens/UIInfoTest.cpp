/*
 * Checks the in-stage HUD against the game state behind it: kill and mission counts, the play
 * timer, stars, alerts and toasts. Each test starts a stage with StartStage, then drives it by
 * kills, posted events or plain frames, and compares what info holds or shows with what the
 * managers report. Kills and a timer run down to zero lead to WaitComplete, while the crewmates
 * finishing all their missions leads to WaitGameOver.
 */
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "ui/screens/UIAlert.h"

namespace {

class UIInfoTest : public HudTestScene {
 protected:
  // Plays on for whole seconds of game time.
  void PlaySeconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  // A missing alert or one without an animation counts as not showing, so a false result alone
  // does not prove that an alert exists. The ejection test therefore also expects a true one.
  bool AlertShowing() const {
    UIAlert* alert = UIAlert::instance();
    return alert && alert->anim && alert->anim->Status() != UIAnimStatus::IsHide;
  }
};

TEST_F(UIInfoTest, StarsFollowTheTimeTheLastKillTook) {
  struct Case {
    float seconds;
    int stars;
  };
  // Four NPCs: x = t - 40; 3 stars up to 10, 2 up to 20, else 1.
  for (const Case& c : {Case{45.f, 3}, Case{75.f, 1}}) {
    SCOPED_TRACE(c.seconds);
    StartStage(GameMode::Normal, 4);
    for (int i = 0; i < 3; ++i) Kill();
    // 45 s gives x = 5 and so 3 stars; 75 s gives x = 35, past both limits, so 1. The wait comes
    // before the fourth kill because that kill ends the stage and fixes the time.
    PlaySeconds(c.seconds);
    Kill();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
    EXPECT_EQ(GameStatisticsManager::Stars(), c.stars) << "elapsed " << info->elapsed;
    EXPECT_FLOAT_EQ(GameStatisticsManager::Process(), 1.f);
  }
}

TEST_F(UIInfoTest, FirstBloodNeedsAtLeastTwoNpcs) {
  int& firstBlood = Count(EventID::OnEnemyFirstBlood);
  StartStage(GameMode::Normal, 1);
  Kill();
  EXPECT_EQ(firstBlood, 0);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete) << "the only NPC's death completes the stage";

  // The counter is not cleared between the two stages, so the 1 below covers both: nothing from
  // the stage with one NPC and a single event from the two kills here.
  StartStage(GameMode::Normal, 3, 2);
  Kill();
  Kill();
  EXPECT_EQ(firstBlood, 1) << "only the first death of the stage";
  EXPECT_EQ(TextOf("enemiesTxt"), "2/3");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(UIInfoTest, AnEjectionCountsButShowsNoAlert) {
  StartStage(GameMode::Normal, 3);
  Kill(AttackType::None);
  Frames(2);
  EXPECT_EQ(info->enemiesCount, 1);
  EXPECT_FALSE(AlertShowing());
  Kill(AttackType::Knife);
  Frames(2);
  EXPECT_TRUE(AlertShowing()) << "a kill leaves a body to warn about";
  Kill(AttackType::None);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete) << "an ejection can complete the stage";
}

TEST_F(UIInfoTest, TimedStagesRunOutAndTheAddTimeRewardExtendsThem) {
  struct Case {
    GameMode mode;
    float start;
    float added;
  };
  // The default configuration: gold 15 s (x3 per reward), crazy 30 s (x3).
  for (const Case& c : {Case{GameMode::Gold, 15.f, 45.f}, Case{GameMode::Crazy, 30.f, 90.f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    StartStage(c.mode, 7);
    EXPECT_FLOAT_EQ(info->timePlay, c.start);
    EXPECT_FALSE(Shown("missionContainer"));
    EXPECT_TRUE(Shown("timeContainer"));
    EXPECT_EQ(Shown("enemyContainer"), c.mode == GameMode::Crazy);
    EventDispatcher::Instance()->PostEvent(EventID::OnUIAddTimeClick, EventParam(EventID::OnUIAddTimeClick));
    EXPECT_FLOAT_EQ(info->timePlay, c.start + c.added);
    // Gold now lasts 15 + 45 = 60 s: after 59 s it is still in Play, and 1.1 s more passes the
    // end. Crazy does the same around 120 s.
    PlaySeconds(c.start + c.added - 1.f);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    PlaySeconds(1.1f);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
    EXPECT_EQ(TextOf("timeTxt"), "00.00");
  }
}

TEST_F(UIInfoTest, TheTimerStandsStillOutsidePlay) {
  StartStage(GameMode::Gold, 0);
  PlaySeconds(2.f);
  GameStateManager::Pause();
  const float paused = info->elapsed;
  const std::string shown = TextOf("timeTxt");
  PlaySeconds(3.f);
  EXPECT_FLOAT_EQ(info->elapsed, paused);
  EXPECT_EQ(TextOf("timeTxt"), shown);
  EXPECT_NEAR(paused, 2.f, 0.05f);
  EXPECT_EQ(shown, "13.00") << "15 s less what was played, shown before the frame's time is added";
}

TEST_F(UIInfoTest, TheCrewmatesFinishingEveryMissionLoses) {
  StartStage(GameMode::Normal, 3, 2);
  Frames(120);  // the opening toasts have come and gone by now
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScheduleDone);
  EXPECT_EQ(ShownToast(), "1/2 mission has been completed");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScheduleDone);
  EXPECT_EQ(ShownToast(), "Oops...! All mission has been completed");
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);
  // The reason for the loss travels with the state change; the assert stops the test before a null
  // message is read.
  const MessageGSOver* over = GameStateManager::stateChangedData().As<MessageGSOver>();
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->eventID, EventID::OnEnemyScheduleDone);
}

TEST_F(UIInfoTest, ReadyAnnouncesTheStageAndResetsTheCounters) {
  StartStage(GameMode::Normal, 3);
  Kill();
  GameStateManager::Init();
  EXPECT_EQ(TextOf("enemiesTxt"), "0");
  EXPECT_EQ(info->timeTxt->text, "00.00");
  // Init left a bare 0 without a total. This message supplies the totals, 1 enemy and 5 missions,
  // and its stage 4 is shown as 5.
  GameStateManager::Ready(MessageGSReady{4, 1, 5, GameMode::Normal, 0});
  EXPECT_EQ(TextOf("enemiesTxt"), "0/1");
  EXPECT_EQ(TextOf("missionTxt"), "0/5");
  EXPECT_EQ(TextOf("stageTxt"), "5");
  EXPECT_FALSE(Shown("timeContainer"));
  // Half a second in, the mission toast is up; one second later the kill toast has taken its
  // place.
  Frames(30);
  EXPECT_EQ(ShownToast(), "5 mission has been scheduled");
  Frames(60);
  EXPECT_EQ(ShownToast(), "Kill 1 crewmate");
}

}  // namespace
