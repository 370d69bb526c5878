/*
 * Connects GameConfig with the remote configuration by key. RegisterDefaults turns the current
 * values into a list of defaults, Apply writes fetched values over the same kind of record, and
 * ApplyIfLoaded finds the record in use through DataManager. The defaults have to be collected
 * before Apply runs on that record, or they would carry fetched values.
 */
#include "data/GameConfigRemote.h"

#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/RemoteValues.h"

// The variant of each entry follows the member's type, int or float, so changing a member's type
// also changes what is registered.
std::vector<RemoteDefault> GameConfigRemote::RegisterDefaults(GameConfig& c) {
  // "easyStage" and "randomStageStart" are read back but deliberately not registered; "voteMaxByAds" and
  // "adInterNotToReward" are registered under names other than the ones they are read back with.
  return {
      {"timePlayToShowAds", c.timePlayToShowAds},
      {"timePlayReduceToShowAds", c.timePlayReduceToShowAds},
      {"suggestUpdateVersion", c.suggestUpdateVersion},
      {"becomeKiller", c.becomeKiller},
      {"autoKillInRange", c.autoKillInRange()},
      {"canKillFront", c.canKillFront()},
      {"searchDeadAfterDone", c.searchDeadAfterDone()},
      {"goldByAds", c.goldByAds()},
      {"goldPerKillNormal", c.goldPerKillNormal()},
      {"goldScale", c.goldScale()},
      {"goldScaleByAds", c.goldScaleByAds()},
      {"rangeViewMin", c.rangeViewMin()},
      {"rangeViewMax", c.rangeViewMax()},
      {"rangeViewScale", c.rangeViewScale()},
      {"maxLevelDifficult", c.maxLevelDifficult()},
      {"winStreakStep", c.winStreakStep()},
      {"winStreakScale", c.winStreakScale()},
      {"loseStreakStep", c.loseStreakStep()},
      {"loseStreakScale", c.loseStreakScale()},
      {"voteSpin", c.voteSpin()},
      {"voteRate", c.voteRate()},
      {"voteMaxByAds", c.voteMaxByAds()},
      {"voteMode_0", c.voteMode_0()},
      {"voteMode_1", c.voteMode_1()},
      {"adInterNotToReward", c.adInterNotToReward},
      {"adRewardNotToInter", c.adRewardNotToInter},
      {"adInterViewToReward", c.adInterViewToReward},
      {"buildVersion_IOS", c.buildVersion_IOS},
      {"buildVersion_AND", c.buildVersion_AND},
  };
}

// The fallback argument is evaluated whether or not the key was fetched, so the underscore members
// read here are repaired first, even when the fetched value is then turned down.
void GameConfigRemote::Apply(GameConfig& c, const RemoteValues& v) {
  // These four are plain members without a range rule, so the number that arrives is stored,
  // negative ones included.
  c.timePlayToShowAds = v.GetFloat("timePlayToShowAds", c.timePlayToShowAds);
  c.timePlayReduceToShowAds = v.GetFloat("timePlayReduceToShowAds", c.timePlayReduceToShowAds);
  c.suggestUpdateVersion = v.GetInt("suggestUpdateVersion", c.suggestUpdateVersion);
  c.becomeKiller = v.GetInt("becomeKiller", c.becomeKiller);

  // These tests match the setters' own limits: a fetched 0 is a valid choice, and -1 leaves the
  // member alone.
  if (int x = v.GetInt("autoKillInRange", c.autoKillInRange()); x >= 0) c.SetAutoKillInRange(x);
  if (int x = v.GetInt("canKillFront", c.canKillFront()); x >= 0) c.SetCanKillFront(x);
  if (int x = v.GetInt("searchDeadAfterDone", c.searchDeadAfterDone()); x >= 0) c.SetSearchDeadAfterDone(x);

  // For whole numbers x > 0 equals the setter's limit of 1, so a fetched 0 keeps the current
  // value.
  if (int x = v.GetInt("easyStage", c.easyStage()); x > 0) c.SetEasyStage(x);
  if (int x = v.GetInt("randomStageStart", c.randomStageStart()); x > 0) c.SetRandomStageStart(x);

  // Neither this call nor the setter tests the amount: a fetched goldScale of 0 is stored and then
  // read as 5, not as the value in use before.
  c.SetGoldByAds(v.GetInt("goldByAds", c.goldByAds()));
  c.SetGoldPerKillNormal(v.GetInt("goldPerKillNormal", c.goldPerKillNormal()));
  c.SetGoldScale(v.GetInt("goldScale", c.goldScale()));
  c.SetGoldScaleByAds(v.GetInt("goldScaleByAds", c.goldScaleByAds()));

  // A NaN fails these comparisons too, so it is not stored.
  if (float x = v.GetFloat("rangeViewMin", c.rangeViewMin()); x > 0) c.SetRangeViewMin(x);
  if (float x = v.GetFloat("rangeViewMax", c.rangeViewMax()); x > 0) c.SetRangeViewMax(x);
  if (float x = v.GetFloat("rangeViewScale", c.rangeViewScale()); x > 1) c.SetRangeViewScale(x);

  if (int x = v.GetInt("maxLevelDifficult", c.maxLevelDifficult()); x > 0) c.SetMaxLevelDifficult(x);

  if (float x = v.GetFloat("winStreakStep", c.winStreakStep()); x > 0) c.SetWinStreakStep(x);
  if (float x = v.GetFloat("winStreakScale", c.winStreakScale()); x >= 0) c.SetWinStreakScale(x);
  // A fetched 3 passes and is stored, but loseStreakStep then reads it as 5.
  if (float x = v.GetFloat("loseStreakStep", c.loseStreakStep()); x >= 0) c.SetLoseStreakStep(x);
  if (float x = v.GetFloat("loseStreakScale", c.loseStreakScale()); x >= 0) c.SetLoseStreakScale(x);

  c.SetVoteRate(v.GetInt("voteRate", c.voteRate()));
  c.SetVoteSpin(v.GetInt("voteSpin", c.voteSpin()));
  c.SetVoteMaxByAds(v.GetInt("voteMax", c.voteMaxByAds()));
  c.SetVoteMode_0(v.GetInt("voteMode_0", c.voteMode_0()));
  c.SetVoteMode_1(v.GetInt("voteMode_1", c.voteMode_1()));

  c.adInterNotToReward = v.GetInt("autoInterToReward", c.adInterNotToReward);
  c.adRewardNotToInter = v.GetInt("adRewardNotToInter", c.adRewardNotToInter);
  c.adInterViewToReward = v.GetInt("adInterViewToReward", c.adInterViewToReward);
  c.buildVersion_IOS = v.GetInt("buildVersion_IOS", c.buildVersion_IOS);
  c.buildVersion_AND = v.GetInt("buildVersion_AND", c.buildVersion_AND);
}

bool GameConfigRemote::ApplyIfLoaded(const RemoteValues& values) {
  ::GameConfig* config = DataManager::GameConfig();
  // Apply does not use the user record, yet without one nothing is applied; the caller learns this
  // from the false.
  if (!config || !DataManager::UserData()) return false;
  Apply(*config, values);
  return true;
}
