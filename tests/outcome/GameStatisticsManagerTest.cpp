/*
 * Plays stages by requesting game states and checks what gets booked for them: plays, wins,
 * failures, streaks, play time, analytics events and the save file. The fixture sets up the game
 * state manager, a data manager with a single stage, the loaded data and the current stage before
 * it adds the statistics manager. Tests send their requests through Go or PlayStage, which attach
 * the payload carrying the game mode, and then compare the user data and the stage record. Saves
 * go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/ConfigAsset.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "data/FileExtend.h"
#include "data/GameData.h"
#include "data/GameDataCodec.h"
#include "data/RemoteServices.h"
#include "outcome/GameStatisticsManager.h"
#include "support/ScopedFolderOverride.h"
#include "support/WorldTest.h"

namespace {

// An aggregate with defaults, so that {GameState::Play} alone means a normal stage with a proper
// MessageGSOver payload.
struct Step {
  GameState state;
  GameMode mode = GameMode::Normal;
  bool overMessage = true;  // false: the request carries a payload that is not a MessageGSOver
};

class GameStatisticsManagerTest : public WorldTest {
 protected:
  GameStatisticsManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    auto& data = Make("Data").AddComponent<DataManager>();
    data.configAsset = std::make_shared<ConfigAsset>();
    // The load is called by hand further down, once the stage asset it works with is in place.
    data.loadOnStart = false;
    stage = MakeStage(0, "Stage_00", true);
    data.stagesAsset = std::make_shared<StagesAsset>();
    data.stagesAsset->list.push_back(stage);
    // The temporary folder holds no save yet, so the load warns. The warning has to be announced
    // before Load is called.
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    DataManager::Load();
    DataManager::SetCurrentStage(stage);
    stats = &Make("Statistics").AddComponent<GameStatisticsManager>();
    Frames(1);
  }

  void Go(const Step& step) {
    // Built once and shared by all calls. The lookup uses at(), which throws for a state without
    // an entry, so a test that needs another state must add it here first.
    static const std::map<GameState, std::function<void(const EventParam&)>> request = {
        {GameState::Init, [](const EventParam& d) { GameStateManager::Init(d); }},
        {GameState::Play, [](const EventParam& d) { GameStateManager::Play(d); }},
        {GameState::Pause, [](const EventParam& d) { GameStateManager::Pause(d); }},
        {GameState::GameOver, [](const EventParam& d) { GameStateManager::GameOver(d); }},
        {GameState::Complete, [](const EventParam& d) { GameStateManager::Complete(d); }},
        {GameState::Restart, [](const EventParam& d) { GameStateManager::Restart(d); }},
        {GameState::RebornContinue, [](const EventParam& d) { GameStateManager::RebornContinue(d); }},
        {GameState::RebornCheckPoint, [](const EventParam& d) { GameStateManager::RebornCheckPoint(d); }},
    };
    if (step.overMessage)
      request.at(step.state)(EventParam(MessageGSOver{step.mode, EventID::None}));
    else
      request.at(step.state)(EventParam(MessageGSReady{}));
  }
  // One stage played for `seconds` of wall clock and ended in `end`.
  void PlayStage(GameState end, GameMode mode = GameMode::Normal, int seconds = 0) {
    // With the default of 0 seconds no time is spent between the start and the end of the stage,
    // which suits tests that look only at counts.
    Go({GameState::Play, mode});
    Frames(seconds * 60);
    Go({end, mode});
  }

  // Members are built in this order, before the constructor body runs, so the folder exists when
  // the override takes its path and the override is in force when the data is loaded. Destruction
  // runs backwards: the override is lifted before the folder goes.
  TempFolder folder;
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, folder.path()};
  std::shared_ptr<StageData> stage;
  GameStatisticsManager* stats = nullptr;
};

TEST_F(GameStatisticsManagerTest, StreaksFollowNormalResults) {
  struct Case {
    GameState end;
    int winStreak;
    int loseStreak;
  };
  // Win, lose, lose, win: the first win after failures starts the streak at 2, the first failure at 1.
  const std::vector<Case> cases = {{GameState::Complete, 1, 0},
                                   {GameState::GameOver, 0, 1},
                                   {GameState::GameOver, 0, 2},
                                   {GameState::Complete, 2, 0},
                                   {GameState::Complete, 3, 0}};
  int step = 0;
  // The cases depend on each other: every round continues from the streaks the round before left
  // behind, so their order matters.
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(step++));
    PlayStage(c.end);
    EXPECT_EQ(DataManager::UserData()->winStreak, c.winStreak);
    EXPECT_EQ(DataManager::UserData()->loseStreak, c.loseStreak);
  }
  const UserData& u = *DataManager::UserData();
  EXPECT_EQ(u.totalPlay, 5);
  EXPECT_EQ(u.totalWin, 3);
  // The stage number moves with each normal win, so five plays with three wins give 3.
  EXPECT_EQ(u._stage, 3);
  EXPECT_EQ(stage->totalFail, 2);
  EXPECT_EQ(stage->totalComplete, 3);
  // Both count and totalPlay go up when a stage starts, whatever its result: 3 wins + 2 failures =
  // 5.
  EXPECT_EQ(stage->count, 5);
  EXPECT_EQ(stage->totalPlay, 5);
}

TEST_F(GameStatisticsManagerTest, OnlyNormalStagesMoveFailuresStreaksAndStageNumber) {
  struct Case {
    const char* name;
    Step end;
    int totalWin, stage, winStreak, loseStreak, stageFail, stageComplete;
  };
  // Every case starts from one normal win (wins 1, stage 1, win streak 1) and plays 3 s.
  const std::vector<Case> cases = {
      {"gold game over", {GameState::GameOver, GameMode::Gold}, 1, 1, 1, 0, 0, 1},
      {"crazy game over", {GameState::GameOver, GameMode::Crazy}, 1, 1, 1, 0, 0, 1},
      {"gold complete", {GameState::Complete, GameMode::Gold}, 2, 1, 1, 0, 0, 1},
      {"crazy complete", {GameState::Complete, GameMode::Crazy}, 2, 1, 1, 0, 0, 1},
      {"normal game over", {GameState::GameOver, GameMode::Normal}, 1, 1, 0, 1, 1, 1},
      {"other payload counts as normal", {GameState::GameOver, GameMode::Gold, false}, 1, 1, 0, 1, 1, 1},
      {"other payload completes as normal", {GameState::Complete, GameMode::Gold, false}, 2, 2, 2, 0, 0, 2},
  };
  // The user data and the stage record are overwritten in place, not replaced, so pointers already
  // held to them stay valid while their numbers start afresh.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *DataManager::UserData() = UserData();
    *stage = *MakeStage(0, "Stage_00", true);
    PlayStage(GameState::Complete);
    // Taken after the opening win, so that only the time of the stage under test enters the
    // difference.
    const std::int64_t timeBefore = DataManager::UserData()->totalTimePlay;
    Go({GameState::Play, c.end.mode, c.end.overMessage});
    // Play time is booked in whole seconds. One frame beyond the 180 keeps a small rounding error
    // from leaving the sum just under 3 s, which would count as 2.
    Frames(3 * 60 + 1);
    Go(c.end);
    const UserData& u = *DataManager::UserData();
    // For a gold completion totalWin goes from 1 to 2, while the stage number, the win streak and
    // the completions of the stage stay at 1. With a payload of another type the mode is not seen,
    // and the same request moves all four to 2.
    EXPECT_EQ(u.totalWin, c.totalWin);
    EXPECT_EQ(u._stage, c.stage);
    EXPECT_EQ(u.winStreak, c.winStreak);
    EXPECT_EQ(u.loseStreak, c.loseStreak);
    EXPECT_EQ(stage->totalFail, c.stageFail);
    EXPECT_EQ(stage->totalComplete, c.stageComplete);
    EXPECT_EQ(u.totalTimePlay, timeBefore + 3) << "play time is booked in every mode";
  }
}

TEST_F(GameStatisticsManagerTest, ResumingCountsAPlayAndRestartsThePlayClock) {
  const std::int64_t timeBefore = DataManager::UserData()->totalTimePlay;
  Go({GameState::Play});
  Frames(5 * 60);
  Go({GameState::Pause});
  Frames(60);
  Go({GameState::Play});
  Frames(2 * 60 + 1);
  // The clock starts again at the second Play: of 5 s before the pause and 2 s after it, only the
  // 2 s are counted.
  EXPECT_EQ(GameStatisticsManager::TimePlayInGameEnd(), 2);
  Go({GameState::Complete});
  // Resuming from a pause is requested with Play like a fresh start, so it is counted as a second
  // play.
  EXPECT_EQ(DataManager::UserData()->totalPlay, 2);
  EXPECT_EQ(stage->totalPlay, 2);
  EXPECT_EQ(stage->totalTimePlay, 2);
  EXPECT_EQ(DataManager::UserData()->totalTimePlay, timeBefore + 2);
}

TEST_F(GameStatisticsManagerTest, RestartsRevivalsAndReports) {
  Go({GameState::Init});
  Go({GameState::Play});
  Go({GameState::RebornContinue});
  Go({GameState::RebornCheckPoint});
  Go({GameState::Restart});
  // Both kinds of revival, RebornContinue and RebornCheckPoint, go into the same counter.
  EXPECT_EQ(stage->totalReborn, 2);
  EXPECT_EQ(stage->totalRestart, 1);
  Go({GameState::GameOver});
  Go({GameState::Play});
  Go({GameState::GameOver});
  Go({GameState::Play});
  Go({GameState::Complete});

  std::vector<std::string> names;
  // Events whose names start with "game_state" are left out, so the list compared below holds the
  // stage events alone, in the order they were sent. rfind with position 0 tests for the prefix.
  for (const engine::AnalyticsEvent& e : RemoteServices::analytics().sent())
    if (e.name.rfind("game_state", 0) != 0) names.push_back(e.name);
  // A second failure in a row also reports how often the stage had failed before it; a win after a failure is not a
  // first-time win.
  const std::vector<std::string> expected = {"start_stage_1", "restart_stage_1", "lose_stage_1", "level_result",
                                             "start_stage_1", "lose_stage_1_1",  "lose_stage_1", "level_result",
                                             "start_stage_1", "win_stage_1",     "level_result"};
  // At the second failure the stage had failed once before, hence the suffix in lose_stage_1_1,
  // which is sent ahead of the plain lose_stage_1.
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(stats->lastFail);
}

TEST_F(GameStatisticsManagerTest, NothingIsBookedWithoutAStageRecord) {
  // The list is emptied as well as the current stage, so neither of them can supply a record for
  // the booking.
  DataManager::StagesAsset()->list.clear();
  DataManager::SetCurrentStage(nullptr);
  PlayStage(GameState::Complete);
  EXPECT_EQ(DataManager::UserData()->totalPlay, 0);
  EXPECT_EQ(DataManager::UserData()->totalWin, 0);
}

TEST_F(GameStatisticsManagerTest, EveryBookingStepReachesTheSaveFile) {
  struct Case {
    GameState state;
    std::int64_t totalPlay;
    int totalWin, stageCount, stageRestart, stageReborn, stageFail, stageComplete;
  };
  // What the save holds right after each change of state, read back from the file.
  const std::vector<Case> cases = {
      {GameState::Play, 1, 0, 1, 0, 0, 0, 0},           {GameState::Restart, 1, 0, 1, 1, 0, 0, 0},
      {GameState::Play, 2, 0, 2, 1, 0, 0, 0},           {GameState::GameOver, 2, 0, 2, 1, 0, 1, 0},
      {GameState::RebornContinue, 2, 0, 2, 1, 1, 1, 0}, {GameState::Play, 3, 0, 3, 1, 1, 1, 0},
      {GameState::Complete, 3, 1, 3, 1, 1, 1, 1},
  };
  int refreshes = 0;
  GameStatisticsManager::OnWinLoseRefresh().Subscribe(this, "refresh", [&] { ++refreshes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(GameStateName(c.state));
    Go({c.state});
    // The file is read into a separate object on each step. A booking that changed only the data
    // in memory would fail here.
    const std::unique_ptr<GameData> saved = FileExtend::LoadData<GameData>(DataManager::kFileName);
    ASSERT_TRUE(saved && saved->user && saved->stages && !saved->stages->empty());
    const StageData& s = saved->stages->front();
    EXPECT_EQ(saved->user->totalPlay, c.totalPlay);
    // The revival after the game over raises totalReborn to 1 and leaves totalPlay at 2; the Play
    // that follows brings it to 3.
    EXPECT_EQ(saved->user->totalWin, c.totalWin);
    EXPECT_EQ(s.count, c.stageCount);
    EXPECT_EQ(s.totalRestart, c.stageRestart);
    EXPECT_EQ(s.totalReborn, c.stageReborn);
    EXPECT_EQ(s.totalFail, c.stageFail);
    EXPECT_EQ(s.totalComplete, c.stageComplete);
  }
  // The sequence holds two results, one GameOver and one Complete; the other five changes must not
  // trigger a refresh.
  EXPECT_EQ(refreshes, 2) << "the win/lose display is told after each result";
}

TEST(GameStatisticsStars, FromPlayTimeAndKills) {
  struct Case {
    float seconds;
    int killed;
    int stars;
  };
  // With 4 kills, 50 s still earns three stars and 50.5 s only two, so the limit itself belongs to
  // the better rating. 60 s keeps two and 75 s drops to one. The last case covers a stage without
  // kills.
  const std::vector<Case> cases = {{45.f, 4, 3}, {50.f, 4, 3}, {50.5f, 4, 2}, {60.f, 4, 2}, {75.f, 4, 1}, {5.f, 0, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(GameStatisticsManager::StarsFor(c.seconds, c.killed), c.stars) << c.seconds << " s, " << c.killed;
}

TEST_F(GameStatisticsManagerTest, PropertiesNotifyOnlyOnChange) {
  std::vector<int> seen;
  GameStatisticsManager::OnStarsChanged().Subscribe(this, "stars", [&](int v) { seen.push_back(v); });
  // The stars are already at 0, so this call tells nobody and the recorded list starts with 3. The
  // repeated 3 is swallowed in the same way.
  GameStatisticsManager::SetStars(0);
  GameStatisticsManager::SetStars(3);
  GameStatisticsManager::SetStars(3);
  GameStatisticsManager::SetStars(1);
  EXPECT_EQ(seen, (std::vector<int>{3, 1}));
  // Neither value is set in this test; -1 is what they read until something sets them.
  EXPECT_EQ(GameStatisticsManager::Score(), -1);
  EXPECT_EQ(GameStatisticsManager::Perfect(), -1);
}

}  // namespace
