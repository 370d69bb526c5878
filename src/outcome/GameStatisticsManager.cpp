/*
 * Keeps the figures of the current play and books results into the saved player and stage records
 * as the game state changes. The figures live in one Statics record per world, and the setters go
 * through Change, which notifies listeners of real changes only. OnGameStateChanged is the entry
 * for the bookkeeping: it reports the state to analytics, then updates counters and saves, with
 * wins and losses handled by BookComplete and BookGameOver. The level number is derived from the
 * wins, so reports have to go out before a win is counted.
 */
#include "outcome/GameStatisticsManager.h"

#include <cmath>
#include <string>

#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/RemoteServices.h"
#include "engine/scene/World.h"
#include "engine/util/AnalyticsName.h"
#include "ui/UIManager.h"

namespace {

struct Statics {
  int goldEarn = 0;
  int gemEarn = 0;
  // Starting at -1 makes the first SetScore(0) count as a change and reach the listeners; combo
  // starts at 0, so a first SetCombo(0) is silent. Perfect works like the score.
  int score = -1;
  int combo = 0;
  float process = 0.f;
  float totalProcess = 0.f;
  float processToStar = 0.f;
  int perfect = -1;
  int stars = 0;
  double timePlayInGameStart = 0.0;
  GameStatisticsManager::IntChanged onScore, onCombo, onPerfect, onStars;
  GameStatisticsManager::FloatChanged onProcess, onTotalProcess;
  ListenerList<> onWinLoseRefresh;
};

Statics& S() { return engine::World::Current().statics<Statics>(); }

double Now() { return engine::World::Current().time().wallClockSeconds(); }

// Stores the value before notifying, so a listener that calls the getter sees the new one. An
// equal value ends the call early, which also stops a listener that sets the same value again from
// looping.
template <class T>
void Change(T& stored, T value, ListenerList<T>& notice) {
  if (stored == value) return;
  stored = value;
  notice.Invoke(value);
}

void Report(const std::string& name, const engine::AnalyticsValues& values = {}) {
  RemoteServices::analytics().Send(engine::NormalizeAnalyticsName(name), values);
}

// Reads the level at the time of the call, so call it before a win is added to the record.
void ReportLevel(const std::string& name) {
  Report(name + "_" + std::to_string(GameStatisticsManager::currentLevel()));
}

void ReportLevelResult(LevelStatus status) {
  Report("level_result", {{"level", std::int64_t{GameStatisticsManager::currentLevel()}},
                          {"status", std::int64_t{static_cast<int>(status)}},
                          {"time", GameStatisticsManager::TimePlayInGameEnd()}});
}

}  // namespace

void GameStatisticsManager::Awake() {
  ManagerInstance<GameStatisticsManager>::Publish(*this);
  GameStateManager::Subscribe(
      this, "OnGameStateChanged",
      [this](GameState current, GameState last, const EventParam& data) { OnGameStateChanged(current, last, data); });
}

void GameStatisticsManager::OnDestroy() { ManagerInstance<GameStatisticsManager>::Withdraw(*this); }

GameStatisticsManager* GameStatisticsManager::instance() { return ManagerInstance<GameStatisticsManager>::Get(); }

// Returns a reference into the world's record: writing through it notifies nobody, unlike the
// setters below. The play start time and ProcessToStar work the same way.
int& GameStatisticsManager::goldEarn() { return S().goldEarn; }
int& GameStatisticsManager::gemEarn() { return S().gemEarn; }
double& GameStatisticsManager::TimePlayInGameStart() { return S().timePlayInGameStart; }

std::int64_t GameStatisticsManager::TimePlayInGameEnd() {
  // Nothing stops the clock: each call measures up to now, cut to whole seconds, so 61.9 gives 61.
  return static_cast<std::int64_t>(std::trunc(Now() - S().timePlayInGameStart));
}

int GameStatisticsManager::Score() { return S().score; }
void GameStatisticsManager::SetScore(int value) { Change(S().score, value, S().onScore); }
int GameStatisticsManager::Combo() { return S().combo; }
void GameStatisticsManager::SetCombo(int value) { Change(S().combo, value, S().onCombo); }
float GameStatisticsManager::Process() { return S().process; }
void GameStatisticsManager::SetProcess(float value) { Change(S().process, value, S().onProcess); }
float GameStatisticsManager::TotalProcess() { return S().totalProcess; }
void GameStatisticsManager::SetTotalProcess(float value) { Change(S().totalProcess, value, S().onTotalProcess); }
float& GameStatisticsManager::ProcessToStar() { return S().processToStar; }
int GameStatisticsManager::Perfect() { return S().perfect; }
void GameStatisticsManager::SetPerfect(int value) { Change(S().perfect, value, S().onPerfect); }
int GameStatisticsManager::Stars() { return S().stars; }
void GameStatisticsManager::SetStars(int value) { Change(S().stars, value, S().onStars); }

GameStatisticsManager::IntChanged& GameStatisticsManager::OnScoreChanged() { return S().onScore; }
GameStatisticsManager::IntChanged& GameStatisticsManager::OnComboChanged() { return S().onCombo; }
GameStatisticsManager::FloatChanged& GameStatisticsManager::OnProcessChanged() { return S().onProcess; }
GameStatisticsManager::FloatChanged& GameStatisticsManager::OnTotalProcessChanged() { return S().onTotalProcess; }
GameStatisticsManager::IntChanged& GameStatisticsManager::OnPerfectChanged() { return S().onPerfect; }
GameStatisticsManager::IntChanged& GameStatisticsManager::OnStarsChanged() { return S().onStars; }
ListenerList<>& GameStatisticsManager::OnWinLoseRefresh() { return S().onWinLoseRefresh; }

void GameStatisticsManager::SaveRecords() { DataManager::Save(false); }

int GameStatisticsManager::StarsFor(float playSeconds, int killed) {
  // Each kill allows 10 more seconds. 45 seconds with 3 kills leave 15, which is 2 stars; 35
  // seconds with 3 kills leave 5, which is 3. One star is the minimum, however long the play took.
  const float x = playSeconds - 10.f * static_cast<float>(killed);
  if (x <= 10.f) return 3;
  if (x <= 20.f) return 2;
  return 1;
}

int GameStatisticsManager::currentLevel() {
  ::UserData* user = DataManager::UserData();
  // The level being played is one past the wins, and 1 while no record is loaded.
  return (user ? user->totalWin : 0) + 1;
}
::StagesAsset* GameStatisticsManager::stageDatas() { return DataManager::StagesAsset(); }
std::shared_ptr<::StageData> GameStatisticsManager::currentStage() { return DataManager::CurrentStage(); }
::UserData* GameStatisticsManager::userData() { return DataManager::UserData(); }
std::shared_ptr<::SkinData> GameStatisticsManager::currentSkin() { return DataManager::CurrentSkin(); }
std::shared_ptr<::WeaponData> GameStatisticsManager::currentWp() { return DataManager::CurrentWeapon(); }

void GameStatisticsManager::OnGameStateChanged(GameState current, GameState /*last*/, const EventParam& data) {
  std::shared_ptr<::StageData> stage = currentStage();
  ::UserData* user = userData();
  // The bookkeeping needs both records, so without a stage or a player the state change is neither
  // reported nor counted.
  if (!stage || !user || current == GameState::LoadMain) return;
  const MessageGSOver* over = data.As<MessageGSOver>();
  // A change without a game-over message counts as normal mode. In other modes the streaks and the
  // stage's own result counters stay untouched, while the player's totals still grow.
  const bool normal = !over || over->gameMode == GameMode::Normal;
  Report(std::string("game_state_") + GameStateName(current));

  switch (current) {
    case GameState::Idle:
      OnWinLoseRefresh().Invoke();
      break;
    case GameState::Init: {
      UIManager::DelScreenShot();
      std::shared_ptr<::SkinData> skin = currentSkin();
      std::shared_ptr<::WeaponData> weapon = currentWp();
      // A skin without an id is still reported, with nothing after the prefix; the same goes for
      // the weapon.
      if (skin) Report("using_skin_" + skin->id.value_or(""));
      if (weapon) Report("using_weapon_" + weapon->id.value_or(""));
      break;
    }
    // The previous state is not looked at, so every entry into Play that gets here counts as a new
    // play and restarts the clock.
    case GameState::Play:
      user->SetTotalPlay(user->totalPlay + 1);
      stage->count += 1;
      stage->totalPlay += 1;
      TimePlayInGameStart() = Now();
      ReportLevel("start_stage");
      SaveRecords();
      break;
    // Both kinds of rebirth share one counter and leave the start time alone, so the time played
    // before the rebirth still counts.
    case GameState::RebornContinue:
    case GameState::RebornCheckPoint:
      stage->totalReborn += 1;
      SaveRecords();
      break;
    case GameState::GameOver:
      BookGameOver(*user, *stage, normal);
      break;
    case GameState::Complete:
      BookComplete(*user, *stage, normal);
      break;
    case GameState::Restart:
      stage->totalRestart += 1;
      ReportLevel("restart_stage");
      SaveRecords();
      break;
    default:
      break;
  }
}

// Reports first, then updates the records, then notifies and saves, so listeners and the save both
// see the finished figures.
void GameStatisticsManager::BookGameOver(::UserData& user, ::StageData& stage, bool normal) {
  const std::string level = std::to_string(currentLevel());
  // Sent only when the result booked before was also a loss, with the fail count before this one
  // is added: on level 4 with totalFail 1 it ends in 4_1.
  if (lastFail) Report("lose_stage_" + level + "_" + std::to_string(stage.totalFail));
  Report("lose_stage_" + level);
  ReportLevelResult(LevelStatus::GameOver);
  lastFail = true;
  if (normal) {
    stage.totalFail += 1;
    // A loss ends a win streak: from 3 wins both streaks drop to 0, and the line after the block
    // makes the lose streak 1.
    if (user.winStreak > 0) {
      user.SetLoseStreak(0);
      user.SetWinStreak(0);
    }
    user.SetLoseStreak(user.loseStreak + 1);
  }
  user.SetTotalTimePlay(user.totalTimePlay + TimePlayInGameEnd());
  OnWinLoseRefresh().Invoke();
  SaveRecords();
}

// The reports must come before SetTotalWin: with 6 wins booked this win is reported as level 7,
// and only afterwards does currentLevel give 8.
void GameStatisticsManager::BookComplete(::UserData& user, ::StageData& stage, bool normal) {
  const std::string level = std::to_string(currentLevel());
  // Here "first" means that the result booked before this one was not a loss. The flag is read
  // again for the level result, so it is cleared only after that.
  if (!lastFail) Report("win_stage_" + level + "_first");
  Report("win_stage_" + level);
  ReportLevelResult(lastFail ? LevelStatus::Complete : LevelStatus::CompleteFirstTime);
  lastFail = false;
  // Read once, so the stage and the player are credited with the same number of seconds even if
  // the clock moves on in between.
  const std::int64_t played = TimePlayInGameEnd();
  if (normal) {
    stage.totalComplete += 1;
    stage.totalTimePlay += played;
    if (user.loseStreak > 0) {
      user.SetLoseStreak(0);
      user.SetWinStreak(1);
    }
    user.SetWinStreak(user.winStreak + 1);
    user.SetStage(user.stage() + 1);  // stage() first repairs a counter at or below 0 from totalWin
  }
  // Counted in every mode, so the level number advances even when the stage counter above does
  // not.
  user.SetTotalWin(user.totalWin + 1);
  user.SetTotalTimePlay(user.totalTimePlay + played);
  OnWinLoseRefresh().Invoke();
  SaveRecords();
}
