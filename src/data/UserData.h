#pragma once
// The player record of the save file: money with its earned and spent sums, the stage counter, dates and the usage
// counters of its bases. Money changes go through the totalCoin / totalDiamond / totalStar setters, which book the
// difference and notify OnCoinChanged / OnDiamondChanged / OnStarChanged (per world). Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "data/ListenerList.h"
#include "data/UserAnalysic.h"

// (size of the change, never negative; the new balance)
using MoneyChangedDelegate = ListenerList<int, int>;

struct UserData : UserAnalysic {
  int buffHideIndex = 0;
  int _stage = 0;
  int rewardStep = 0;
  int rewardCount = 0;
  std::optional<std::string> _lastTimeUpdate;
  std::optional<std::string> _fistTimeOpen;
  int coin = 0;
  int totalCoinEarn = 0;
  int totalCoinSpend = 0;
  int diamond = 0;
  int totalDiamondEarn = 0;
  int totalDiamondSpend = 0;
  int star = 0;
  int totalStarEarn = 0;
  int totalStarSpend = 0;
  int totalStageUnlocked = 1;

  // Last save 1 January 1999; opened now (the world's wall clock).
  UserData();

  // Normal-mode stages completed. Reading repairs a counter at or below 0 from totalWin when that is larger.
  int stage();
  void SetStage(int value);  // only values >= 0

  std::int64_t lastTimeUpdate() const;  // local seconds (see DateText)
  void SetLastTimeUpdate(std::int64_t localSeconds);
  std::int64_t fistTimeOpen() const;
  void SetFistTimeOpen(std::int64_t localSeconds);

  int totalCoin() const { return coin; }
  void SetTotalCoin(int value);
  int totalDiamond() const { return diamond; }
  void SetTotalDiamond(int value);
  // When 0, recomputed from the stars of the live stage catalogue and kept.
  int totalStar();
  void SetTotalStar(int value);
  // Unlocked stages of the live stage catalogue (kept when it changed); 1 while there is no catalogue.
  int TotalStageUnlocked();

  static MoneyChangedDelegate& OnCoinChanged();
  static MoneyChangedDelegate& OnDiamondChanged();
  static MoneyChangedDelegate& OnStarChanged();

  bool operator==(const UserData&) const = default;
};
