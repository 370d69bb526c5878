#pragma once
// One stage of the stage catalogue: its map template (by id), unlock state and the statistics booked on it.
// Saved whole in the save file.
#include <cstdint>

#include "data/SaveData.h"

struct StageData : SaveData {
  int totalPlay = 0;
  int star = 0;
  int process = 0;
  int score = 0;
  int combo = 0;
  float time = 0.f;
  std::int64_t totalTimePlay = 0;  // seconds
  int totalRestart = 0;
  int totalReborn = 0;
  int totalPass = 0;
  int totalFail = 0;
  int totalComplete = 0;
  UnlockType unlockBy = UnlockType::Star;

  bool operator==(const StageData&) const = default;
};
