/*
 * Follows game state changes and events to write one line of text per attempt and keep totals for
 * Summary. Ready opens an attempt and resets its counters, events add kills and missions while it
 * is open, and Complete or GameOver closes it.
 */
#include "app/harness/AttemptLog.h"

#include <cstdio>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "outcome/GameStatisticsManager.h"

namespace {
const char* ModeText(GameMode mode) {
  switch (mode) {
    case GameMode::Gold:
      return "gold";
    case GameMode::Crazy:
      return "crazy";
    default:
      return "normal";
  }
}
}  // namespace

AttemptLog::AttemptLog(engine::World& world, LineHandler onLine) : world_(world), onLine_(std::move(onLine)) {
  GameStateManager::Subscribe(this, "attempts", [this](GameState current, GameState, const EventParam& data) {
    if (current == GameState::Ready) Begin(data);
    if (current == GameState::Complete) End(true);
    if (current == GameState::GameOver) End(false);
  });
  EventDispatcher::postObservers().Subscribe(this, "attempts", [this](int id, const EventParam& param) {
    if (!inAttempt_) return;
    if (id == static_cast<int>(EventID::OnEnemyDie)) {
      const MessageEnemyDie* die = param.As<MessageEnemyDie>();
      if (die && die->attack != AttackType::None) ++kills_;  // ejections are no kills
    } else if (id == static_cast<int>(EventID::OnEnemyScheduleDone)) {
      ++missions_;
    }
  });
}

void AttemptLog::Begin(const EventParam& data) {
  if (inAttempt_) return;  // one attempt at a time; a revival after a result screen counts as a new one
  inAttempt_ = true;
  // A Ready state that arrives without its message still starts an attempt, as normal mode, stage
  // 0 and no missions.
  const MessageGSReady* ready = data.As<MessageGSReady>();
  mode_ = ready ? ready->gameMode : GameMode::Normal;
  stageIndex_ = ready ? ready->stageIndex : 0;
  missionTotal_ = ready ? ready->missionTotal : 0;
  kills_ = 0;
  missions_ = 0;
  startTime_ = world_.time().timeAsDouble();
}

void AttemptLog::End(bool won) {
  // Only an open attempt can end, so a second result state without a Ready between them is not
  // counted again.
  if (!inAttempt_) return;
  inAttempt_ = false;
  ++attempts_;
  if (won) ++won_;
  // The mode's number is the index, and Summary prints 0, 1 and 2 as normal, gold and crazy, so
  // the enum's order must match.
  ++modeCounts_[static_cast<int>(mode_)];
  char line[256];
  std::snprintf(line, sizeof line,
                "attempt=%d mode=%s stage=%d result=%s kills=%d missions=%d/%d gold=%d game_time=%.3f", attempts_,
                ModeText(mode_), stageIndex_, won ? "won" : "lost", kills_, missions_, missionTotal_,
                GameStatisticsManager::goldEarn(), world_.time().timeAsDouble() - startTime_);
  if (onLine_) onLine_(line);
}

std::string AttemptLog::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line, "attempts=%d won=%d lost=%d modes=normal:%d,gold:%d,crazy:%d", attempts_, won_,
                lost(), modeCounts_[0], modeCounts_[1], modeCounts_[2]);
  return line;
}
