#pragma once
// The tuning values of the game: advert pacing, revival, bonus-mode rhythm, gold, timers, stage order, attack rules,
// NPC view ranges. One record is in use while the game runs (the configuration asset's), overridden in memory by the
// remote configuration at start-up and never saved. Members with a leading underscore are reached through a property
// of the same name: reading repairs an out-of-range value in place, writing ignores an out-of-range value.
#include "data/ConfigEnums.h"

class ConfigAssetJson;
struct GameConfigAccess;

class GameConfig {
 public:
  // Interstitial pacing, seconds; registered with the remote service, read by nothing else.
  float timePlayToShowAds = 30.f;
  // Interstitial pacing, seconds; read by nothing else.
  float timePlayReduceToShowAds = 15.f;
  // Revival offered after a game over: in place or from the last checkpoint.
  RebornType rebornType = RebornType::Continue;
  // No reader; the revival screen has its own setting.
  RebornBy rebornBy = RebornBy::Ads;
  // Builds below this number are asked to update at start-up.
  int suggestUpdateVersion = 0;
  // A free skin is offered when (wins + 1) is a multiple of this.
  int rewardCount = 5;
  // 1: a rewarded request with no video ready shows an interstitial instead.
  int adRewardNotToInter = 1;
  // Interstitial fallback switch; read by nothing else.
  int adInterNotToReward = 1;
  // Interstitial pacing; read by nothing else.
  int adInterViewToReward = 5;
  // The rating prompt is due when (wins mod this) + 1 equals this.
  int promtRateAtWin = 5;

 private:
  // Gold mode when (wins + 1) mod 10 equals this.
  int _stageGoldSequecy = 3;
  // Gold mode plays stage index (wins div 10) mod this (unreduced when 0).
  int _stageGoldIndexMax = 5;
  // Crazy mode when (wins + 1) mod 10 equals this and gold mode was not chosen.
  int _stageCrazySequecy = 8;
  // Gold counted per collected gold piece.
  int _goldBonus = 3;
  // Gold pieces a chest releases (repaired to 3, not to the default 5).
  int _chestGoldAmout = 5;
  // Gold keepers spawned in a crazy-mode stage.
  int _goldKeeperCount = 7;
  // Stage timer of gold mode, seconds.
  int _timeCoinMode = 15;
  // The add-time item in gold mode adds timeCoinMode x this seconds.
  int _timeCoinModeScale = 3;
  // Stage timer of crazy mode, seconds.
  int _timeCrazyMode = 30;
  // The add-time item in crazy mode adds timeCrazyMode x this seconds.
  int _timeCrazyModeScale = 3;
  // Factor on goldBonus while the money buff is active.
  int _moneyBuffByAds = 3;

 public:
  // iPhone builds run in review mode when this is below the build number.
  int buildVersion_IOS = 0;
  // The same for Android builds.
  int buildVersion_AND = 999999999;

 private:
  // Below this stage counter stages are played in list order, from it on at random.
  int _easyStage = 20;
  // The random draw takes only stages whose index is at least this.
  int _randomStageStart = 20;

 public:
  // 1: bodies found unseen are hidden at once and view areas widen on request.
  int becomeKiller = 1;
  // Added to a crewmate's view extension each time it widens (becomeKiller 1).
  float scaleExtendAfterScan = 0.15f;

 private:
  // Crewmate view scale at 0 wins.
  float _rangeViewMin = 0.5f;
  // Crewmate view scale at maxLevelDifficult wins and beyond.
  float _rangeViewMax = 1.f;
  // No reader.
  float _rangeViewScale = 1.01f;
  // 0: no automatic attack; 1: attack on finger release; 2: attack on contact.
  int _autoKillInRange = 2;
  // 0: the exposure collider is on during attacks.
  int _canKillFront = 1;
  // No reader.
  int _voteSpin = 0;
  // 0 removes the spin vote from the vote modes.
  int _voteMode_0 = 1;
  // 0 removes the ballot vote from the vote modes.
  int _voteMode_1 = 1;
  // No reader.
  int _voteRate = 50;
  // No reader (registered as "voteMaxByAds", read back as "voteMax").
  int _voteMaxByAds = 1;
  // 1: a crewmate that learns of a body goes to look at it.
  int _searchDeadAfterDone = 1;
  // Coins of the watch-an-advert cash reward.
  int _goldByAds = 150;
  // Gold earned per kill.
  int _goldPerKillNormal = 10;
  // Base of the result screen's coin multiplier.
  int _goldScale = 5;
  // See goldScale.
  int _goldScaleByAds = 3;
  // Wins at which the crewmate view scale reaches rangeViewMax.
  int _maxLevelDifficult = 20;
  // Wins in a row at which the win-streak bonus is full.
  float _winStreakStep = 5.f;
  // Full win-streak bonus.
  float _winStreakScale = 0.5f;
  // Losses in a row at which the relief is full (values up to 5 read as 5).
  float _loseStreakStep = 5.f;
  // Full lose-streak relief.
  float _loseStreakScale = 0.5f;

 public:
  // Properties of the underscore members, in declaration order.
  int stageGoldSequecy();
  void SetStageGoldSequecy(int value);
  int stageGoldIndexMax();
  void SetStageGoldIndexMax(int value);
  int stageCrazySequecy();
  void SetStageCrazySequecy(int value);
  int goldBonus();
  void SetGoldBonus(int value);
  int chestGoldAmout();
  void SetChestGoldAmout(int value);
  int goldKeeperCount();
  void SetGoldKeeperCount(int value);
  int timeCoinMode();
  void SetTimeCoinMode(int value);
  int timeCoinModeScale();
  void SetTimeCoinModeScale(int value);
  int timeCrazyMode();
  void SetTimeCrazyMode(int value);
  int timeCrazyModeScale();
  void SetTimeCrazyModeScale(int value);
  int moneyBuffByAds();
  void SetMoneyBuffByAds(int value);
  int easyStage();
  void SetEasyStage(int value);
  int randomStageStart();
  void SetRandomStageStart(int value);
  float rangeViewMin();
  void SetRangeViewMin(float value);
  float rangeViewMax();
  void SetRangeViewMax(float value);
  float rangeViewScale();
  void SetRangeViewScale(float value);
  int autoKillInRange();
  void SetAutoKillInRange(int value);
  int canKillFront();
  void SetCanKillFront(int value);
  int voteSpin();
  void SetVoteSpin(int value);
  int voteMode_0();
  void SetVoteMode_0(int value);
  int voteMode_1();
  void SetVoteMode_1(int value);
  int voteRate();
  void SetVoteRate(int value);
  int voteMaxByAds();
  void SetVoteMaxByAds(int value);
  int searchDeadAfterDone();
  void SetSearchDeadAfterDone(int value);
  int goldByAds();
  void SetGoldByAds(int value);
  int goldPerKillNormal();
  void SetGoldPerKillNormal(int value);
  int goldScale();
  void SetGoldScale(int value);
  int goldScaleByAds();
  void SetGoldScaleByAds(int value);
  int maxLevelDifficult();
  void SetMaxLevelDifficult(int value);
  float winStreakStep();
  void SetWinStreakStep(float value);
  float winStreakScale();
  void SetWinStreakScale(float value);
  float loseStreakStep();
  void SetLoseStreakStep(float value);
  float loseStreakScale();
  void SetLoseStreakScale(float value);

 private:
  friend class ConfigAssetJson;
  friend struct GameConfigAccess;  // tests store out-of-range values directly
};
