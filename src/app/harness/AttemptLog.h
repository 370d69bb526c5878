#pragma once
// One line per level attempt of a run, as the headless autoplay prints them: an attempt begins when its stage is
// ready and ends on its result screen (Complete or GameOver), with its mode, stage index, result, kills, finished
// missions, the stage's gold and its game time. Then one summary of all attempts.
#include <functional>
#include <string>

#include "core/EventParam.h"
#include "core/GameTypes.h"
#include "engine/scene/ListenerOwner.h"
#include "engine/scene/World.h"

class AttemptLog : public engine::ListenerScope {
 public:
  using LineHandler = std::function<void(const std::string&)>;

  // Listens to the current world's states and bus from now on; each finished attempt's line goes to `onLine`.
  explicit AttemptLog(engine::World& world, LineHandler onLine = {});

  int attempts() const { return attempts_; }
  int won() const { return won_; }
  int lost() const { return attempts_ - won_; }
  bool inAttempt() const { return inAttempt_; }
  // "attempts=N won=W lost=L modes=normal:a,gold:b,crazy:c"
  std::string Summary() const;

 private:
  void Begin(const EventParam& ready);
  void End(bool won);

  engine::World& world_;
  LineHandler onLine_;
  bool inAttempt_ = false;
  GameMode mode_ = GameMode::Normal;
  int stageIndex_ = 0;
  int kills_ = 0;
  int missions_ = 0;
  int missionTotal_ = 0;
  double startTime_ = 0.0;
  int attempts_ = 0;
  int won_ = 0;
  int modeCounts_[3] = {0, 0, 0};
};
