/*
 * Gives the tuning members their guarded access. A getter passes its member to one of two repair
 * helpers, which overwrite a bad stored value with a fallback and return the result, so reading
 * can change the record and needs a non-const GameConfig. Setters either drop a value outside
 * their limit without a report or store what they get and leave the correction to the next read.
 * Limits and fallbacks are chosen per member, and a fallback need not equal the member's initial
 * value.
 */
#include "data/GameConfig.h"

namespace {

// Read rules: repair in place when the stored value is at or below (Le) / below (Lt) the limit. Written with a
// negated comparison for "at or below" so that a stored NaN is repaired, while "below" leaves NaN as it is.
template <class T>
T RepairAtOrBelow(T& member, T limit, T repair) {
  // With limit 0 and repair 3, a stored 0 becomes 3 and stays 3 for later reads, while a stored 1
  // passes unchanged.
  if (!(member > limit)) member = repair;
  return member;
}
template <class T>
T RepairBelow(T& member, T repair) {
  // Zero is kept, since it has a meaning for several members read this way: 0 in _autoKillInRange
  // turns the automatic attack off.
  if (member < 0) member = repair;
  return member;
}

}  // namespace

int GameConfig::stageGoldSequecy() { return RepairAtOrBelow<int>(_stageGoldSequecy, 0, 3); }
// 0 is accepted here but does not last: the next read finds it at the limit and turns it into 3.
// In the same way a 0 in _stageCrazySequecy reads as 8 and one in _goldBonus as 3.
void GameConfig::SetStageGoldSequecy(int value) {
  if (value >= 0) _stageGoldSequecy = value;
}

// Neither the getter nor the setter removes a 0, so a reader has to handle it before using the
// value as a divisor.
int GameConfig::stageGoldIndexMax() { return RepairBelow<int>(_stageGoldIndexMax, 5); }
void GameConfig::SetStageGoldIndexMax(int value) {
  if (value >= 0) _stageGoldIndexMax = value;
}

int GameConfig::stageCrazySequecy() { return RepairAtOrBelow<int>(_stageCrazySequecy, 0, 8); }
void GameConfig::SetStageCrazySequecy(int value) {
  if (value >= 0) _stageCrazySequecy = value;
}

int GameConfig::goldBonus() { return RepairAtOrBelow<int>(_goldBonus, 0, 3); }
void GameConfig::SetGoldBonus(int value) {
  if (value >= 0) _goldBonus = value;
}

int GameConfig::chestGoldAmout() { return RepairAtOrBelow<int>(_chestGoldAmout, 0, 3); }
void GameConfig::SetChestGoldAmout(int value) {
  if (value >= 1) _chestGoldAmout = value;
}

int GameConfig::goldKeeperCount() { return RepairAtOrBelow<int>(_goldKeeperCount, 0, 7); }
void GameConfig::SetGoldKeeperCount(int value) {
  if (value >= 1) _goldKeeperCount = value;
}

int GameConfig::timeCoinMode() { return RepairAtOrBelow<int>(_timeCoinMode, 0, 15); }
void GameConfig::SetTimeCoinMode(int value) {
  if (value >= 1) _timeCoinMode = value;
}

int GameConfig::timeCoinModeScale() { return RepairAtOrBelow<int>(_timeCoinModeScale, 0, 3); }
void GameConfig::SetTimeCoinModeScale(int value) {
  if (value >= 1) _timeCoinModeScale = value;
}

int GameConfig::timeCrazyMode() { return RepairAtOrBelow<int>(_timeCrazyMode, 0, 30); }
void GameConfig::SetTimeCrazyMode(int value) {
  if (value >= 1) _timeCrazyMode = value;
}

int GameConfig::timeCrazyModeScale() { return RepairAtOrBelow<int>(_timeCrazyModeScale, 0, 3); }
void GameConfig::SetTimeCrazyModeScale(int value) {
  if (value >= 1) _timeCrazyModeScale = value;
}

int GameConfig::moneyBuffByAds() { return RepairAtOrBelow<int>(_moneyBuffByAds, 0, 3); }
void GameConfig::SetMoneyBuffByAds(int value) {
  if (value >= 1) _moneyBuffByAds = value;
}

int GameConfig::easyStage() { return RepairAtOrBelow<int>(_easyStage, 0, 20); }
void GameConfig::SetEasyStage(int value) {
  if (value >= 1) _easyStage = value;
}

int GameConfig::randomStageStart() { return RepairAtOrBelow<int>(_randomStageStart, 0, 20); }
void GameConfig::SetRandomStageStart(int value) {
  if (value >= 1) _randomStageStart = value;
}

// Each view limit is checked on its own; a caller that changes both has to keep the minimum at or
// below the maximum.
float GameConfig::rangeViewMin() { return RepairAtOrBelow<float>(_rangeViewMin, 0.f, 0.5f); }
void GameConfig::SetRangeViewMin(float value) {
  if (value > 0) _rangeViewMin = value;
}

float GameConfig::rangeViewMax() { return RepairAtOrBelow<float>(_rangeViewMax, 0.f, 1.f); }
void GameConfig::SetRangeViewMax(float value) {
  if (value > 0) _rangeViewMax = value;
}

// Getter and setter use different limits: the setter takes only values above 1, the getter repairs
// only those at or below 0 and NaN.
float GameConfig::rangeViewScale() { return RepairAtOrBelow<float>(_rangeViewScale, 0.f, 1.01f); }
void GameConfig::SetRangeViewScale(float value) {
  if (value > 1) _rangeViewScale = value;
}

int GameConfig::autoKillInRange() { return RepairBelow<int>(_autoKillInRange, 2); }
void GameConfig::SetAutoKillInRange(int value) {
  if (value >= 0) _autoKillInRange = value;
}

int GameConfig::canKillFront() { return RepairBelow<int>(_canKillFront, 1); }
void GameConfig::SetCanKillFront(int value) {
  if (value >= 0) _canKillFront = value;
}

int GameConfig::voteSpin() { return RepairBelow<int>(_voteSpin, 0); }
// Stored without a test: a negative value lands in the member and the next read puts it back to 0.
// The other vote setters work alike, with _voteMaxByAds going back to 1.
void GameConfig::SetVoteSpin(int value) { _voteSpin = value; }

int GameConfig::voteMode_0() { return RepairBelow<int>(_voteMode_0, 0); }
void GameConfig::SetVoteMode_0(int value) { _voteMode_0 = value; }

int GameConfig::voteMode_1() { return RepairBelow<int>(_voteMode_1, 0); }
void GameConfig::SetVoteMode_1(int value) { _voteMode_1 = value; }

int GameConfig::voteRate() { return RepairBelow<int>(_voteRate, 0); }
void GameConfig::SetVoteRate(int value) { _voteRate = value; }

int GameConfig::voteMaxByAds() { return RepairBelow<int>(_voteMaxByAds, 1); }
void GameConfig::SetVoteMaxByAds(int value) { _voteMaxByAds = value; }

int GameConfig::searchDeadAfterDone() { return RepairBelow<int>(_searchDeadAfterDone, 1); }
void GameConfig::SetSearchDeadAfterDone(int value) {
  if (value >= 0) _searchDeadAfterDone = value;
}

int GameConfig::goldByAds() { return RepairAtOrBelow<int>(_goldByAds, 0, 150); }
// This setter and the three after it store zero and negative amounts as given, and reading
// replaces them: SetGoldByAds(0) ends as 150.
void GameConfig::SetGoldByAds(int value) { _goldByAds = value; }

int GameConfig::goldPerKillNormal() { return RepairAtOrBelow<int>(_goldPerKillNormal, 0, 10); }
void GameConfig::SetGoldPerKillNormal(int value) { _goldPerKillNormal = value; }

int GameConfig::goldScale() { return RepairAtOrBelow<int>(_goldScale, 0, 5); }
void GameConfig::SetGoldScale(int value) { _goldScale = value; }

int GameConfig::goldScaleByAds() { return RepairAtOrBelow<int>(_goldScaleByAds, 0, 3); }
void GameConfig::SetGoldScaleByAds(int value) { _goldScaleByAds = value; }

int GameConfig::maxLevelDifficult() { return RepairAtOrBelow<int>(_maxLevelDifficult, 0, 20); }
void GameConfig::SetMaxLevelDifficult(int value) {
  if (value >= 1) _maxLevelDifficult = value;
}

float GameConfig::winStreakStep() { return RepairAtOrBelow<float>(_winStreakStep, 0.f, 5.f); }
void GameConfig::SetWinStreakStep(float value) {
  if (value > 0) _winStreakStep = value;
}

// A stored 0 stays 0 and leaves no win-streak bonus; a negative value falls back to 0.5.
// loseStreakScale follows the same rule.
float GameConfig::winStreakScale() { return RepairBelow<float>(_winStreakScale, 0.5f); }
void GameConfig::SetWinStreakScale(float value) {
  if (value >= 0) _winStreakScale = value;
}

// Limit and repair are both 5, which makes 5 the floor: a 3 taken by SetLoseStreakStep reads as 5,
// an 8 reads as 8.
float GameConfig::loseStreakStep() { return RepairAtOrBelow<float>(_loseStreakStep, 5.f, 5.f); }
void GameConfig::SetLoseStreakStep(float value) {
  if (value >= 0) _loseStreakStep = value;
}

float GameConfig::loseStreakScale() { return RepairBelow<float>(_loseStreakScale, 0.5f); }
void GameConfig::SetLoseStreakScale(float value) {
  if (value >= 0) _loseStreakScale = value;
}
