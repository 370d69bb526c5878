#pragma once
// The usage counters of the player record: builds, sessions, plays, wins, streaks, play time and adverts. Properties
// with a capital first letter apply the write rules (most counters only take values above 0). Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "data/UserBase.h"

struct UserAnalysic : UserBase {
  int versionInstall = 0;
  int versionCurrent = 0;
  int session = 0;
  std::int64_t totalPlay = 0;
  int totalWin = 0;
  int winStreak = 0;
  int loseStreak = 0;
  std::int64_t totalTimePlay = 0;  // seconds
  std::int64_t totalAdInterstitial = 0;
  std::int64_t totalAdRewarded = 0;
  std::int64_t totalAdBanner = 0;
  std::optional<std::string> abTesting;
  std::optional<std::string> source;

  int VersionInstall() const { return versionInstall; }
  void SetVersionInstall(int value) { versionInstall = value; }
  int VersionCurrent() const { return versionCurrent; }
  void SetVersionCurrent(int value) { versionCurrent = value; }
  int Session() const { return session; }
  void SetSession(int value) {
    if (value > 0) session = value;
  }
  std::int64_t TotalPlay() const { return totalPlay; }
  void SetTotalPlay(std::int64_t value) {
    if (value > 0) totalPlay = value;
  }
  int TotalWin() const { return totalWin; }
  void SetTotalWin(int value) {
    if (value > 0) totalWin = value;
  }
  int WinStreak() const { return winStreak; }
  void SetWinStreak(int value) { winStreak = value; }
  int LoseStreak() const { return loseStreak; }
  void SetLoseStreak(int value) { loseStreak = value; }
  std::int64_t TotalTimePlay() const { return totalTimePlay; }
  void SetTotalTimePlay(std::int64_t value) {
    if (value > 0) totalTimePlay = value;
  }
  std::int64_t TotalAdInterstitial() const { return totalAdInterstitial; }
  void SetTotalAdInterstitial(std::int64_t value) {
    if (value > 0) totalAdInterstitial = value;
  }
  std::int64_t TotalAdRewarded() const { return totalAdRewarded; }
  void SetTotalAdRewarded(std::int64_t value) {
    if (value > 0) totalAdRewarded = value;
  }
  std::int64_t TotalAdBanner() const { return totalAdBanner; }
  void SetTotalAdBanner(std::int64_t value) {
    if (value > 0) totalAdBanner = value;
  }
  // The test group; while empty, reading draws "A", "B" or "C" with equal chance (world random) and keeps it.
  std::string AbTesting();
  // Taken only while the group is empty, and only a non-empty text.
  void SetAbTesting(const std::string& value);
  std::string Source() const { return source.value_or(""); }
  // Taken only when non-empty and different from the current text.
  void SetSource(const std::string& value);

  bool operator==(const UserAnalysic&) const = default;
};
