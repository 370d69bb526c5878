/*
 * Maps the game configuration to and from JSON through one table. Each Field holds a key and two
 * functions, one that reads and one that writes a single GameConfig member, and Read and Write
 * both walk the table from Fields(). A new member therefore needs just one row to be handled in
 * both directions, and a member without a row is neither read nor written. Keys are spelled
 * exactly like the members, leading underscores included.
 */
#include "data/json/ConfigAssetJson.h"

#include <limits>

#include "data/json/JsonFieldReader.h"

namespace {

// Used as a row's minimum, this adds no limit beyond the range of int itself.
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kConfigIntMax = std::numeric_limits<int>::max();
// The lowest float is the negated maximum; numeric_limits<float>::min() would be the smallest
// positive normal value instead.
constexpr double kFloatMin = -static_cast<double>(std::numeric_limits<float>::max());
constexpr double kConfigFloatMax = static_cast<double>(std::numeric_limits<float>::max());

}  // namespace

// The member pointer lets one helper serve every int member. The lambdas capture by value because
// they are kept in the table long after this call returns. The minimum is applied on reading only;
// writing puts out whatever the member holds.
ConfigAssetJson::Field ConfigAssetJson::IntField(const char* name, int GameConfig::*member, long long min) {
  std::string key = name;
  return {key, [key, member, min](JsonFieldReader& r, GameConfig& c) { c.*member = r.Int(key, min, kConfigIntMax); },
          [key, member](nlohmann::ordered_json& j, const GameConfig& c) { j[key] = c.*member; }};
}

// With a minimum of 0.0, minExclusive decides whether 0 itself is accepted: _winStreakStep rejects
// it, _winStreakScale takes it.
ConfigAssetJson::Field ConfigAssetJson::FloatField(const char* name, float GameConfig::*member, double min,
                                                   bool minExclusive) {
  std::string key = name;
  return {key,
          [key, member, min, minExclusive](JsonFieldReader& r, GameConfig& c) {
            c.*member = r.Float(key, min, kConfigFloatMax, minExclusive);
          },
          [key, member](nlohmann::ordered_json& j, const GameConfig& c) {
            j[key] = JsonFieldReader::FloatForJson(c.*member);
          }};
}

// The accepted texts are listed here while writing uses RebornTypeName, so both must spell a value
// the same way for a written file to be read back.
ConfigAssetJson::Field ConfigAssetJson::RebornTypeField(const char* name, RebornType GameConfig::*member) {
  std::string key = name;
  return {key,
          [key, member](JsonFieldReader& r, GameConfig& c) {
            c.*member =
                r.Enum<RebornType>(key, {{"Continue", RebornType::Continue}, {"Checkpoint", RebornType::Checkpoint}});
          },
          [key, member](nlohmann::ordered_json& j, const GameConfig& c) { j[key] = RebornTypeName(c.*member); }};
}

// Works like RebornTypeField, with RebornByName as the writing side. A new RebornBy value needs an
// entry in this list before it can be read.
ConfigAssetJson::Field ConfigAssetJson::RebornByField(const char* name, RebornBy GameConfig::*member) {
  std::string key = name;
  return {key,
          [key, member](JsonFieldReader& r, GameConfig& c) {
            c.*member = r.Enum<RebornBy>(
                key,
                {{"Free", RebornBy::Free}, {"Gold", RebornBy::Gold}, {"Gem", RebornBy::Gem}, {"Ads", RebornBy::Ads}});
          },
          [key, member](nlohmann::ordered_json& j, const GameConfig& c) { j[key] = RebornByName(c.*member); }};
}

// Every member in declaration order; the minimum of an underscore member is what its setter accepts.
const std::vector<ConfigAssetJson::Field>& ConfigAssetJson::Fields() {
  // Built once, on the first call, and shared by all later ones. The row order is also the order
  // of the keys in a written file. A minimum of 1 on a row such as _easyStage refuses 0, while
  // _stageGoldIndexMax accepts 0, a value StagesAsset::ChooseStage handles separately.
  static const std::vector<Field> fields = {
      FloatField("timePlayToShowAds", &GameConfig::timePlayToShowAds, kFloatMin, false),
      FloatField("timePlayReduceToShowAds", &GameConfig::timePlayReduceToShowAds, kFloatMin, false),
      RebornTypeField("rebornType", &GameConfig::rebornType),
      RebornByField("rebornBy", &GameConfig::rebornBy),
      IntField("suggestUpdateVersion", &GameConfig::suggestUpdateVersion, kIntMin),
      IntField("rewardCount", &GameConfig::rewardCount, kIntMin),
      IntField("adRewardNotToInter", &GameConfig::adRewardNotToInter, kIntMin),
      IntField("adInterNotToReward", &GameConfig::adInterNotToReward, kIntMin),
      IntField("adInterViewToReward", &GameConfig::adInterViewToReward, kIntMin),
      IntField("promtRateAtWin", &GameConfig::promtRateAtWin, kIntMin),
      IntField("_stageGoldSequecy", &GameConfig::_stageGoldSequecy, 0),
      IntField("_stageGoldIndexMax", &GameConfig::_stageGoldIndexMax, 0),
      IntField("_stageCrazySequecy", &GameConfig::_stageCrazySequecy, 0),
      IntField("_goldBonus", &GameConfig::_goldBonus, 0),
      IntField("_chestGoldAmout", &GameConfig::_chestGoldAmout, 1),
      IntField("_goldKeeperCount", &GameConfig::_goldKeeperCount, 1),
      IntField("_timeCoinMode", &GameConfig::_timeCoinMode, 1),
      IntField("_timeCoinModeScale", &GameConfig::_timeCoinModeScale, 1),
      IntField("_timeCrazyMode", &GameConfig::_timeCrazyMode, 1),
      IntField("_timeCrazyModeScale", &GameConfig::_timeCrazyModeScale, 1),
      IntField("_moneyBuffByAds", &GameConfig::_moneyBuffByAds, 1),
      IntField("buildVersion_IOS", &GameConfig::buildVersion_IOS, kIntMin),
      IntField("buildVersion_AND", &GameConfig::buildVersion_AND, kIntMin),
      IntField("_easyStage", &GameConfig::_easyStage, 1),
      IntField("_randomStageStart", &GameConfig::_randomStageStart, 1),
      IntField("becomeKiller", &GameConfig::becomeKiller, kIntMin),
      FloatField("scaleExtendAfterScan", &GameConfig::scaleExtendAfterScan, kFloatMin, false),
      FloatField("_rangeViewMin", &GameConfig::_rangeViewMin, 0.0, true),
      FloatField("_rangeViewMax", &GameConfig::_rangeViewMax, 0.0, true),
      FloatField("_rangeViewScale", &GameConfig::_rangeViewScale, 1.0, true),
      IntField("_autoKillInRange", &GameConfig::_autoKillInRange, 0),
      IntField("_canKillFront", &GameConfig::_canKillFront, 0),
      IntField("_voteSpin", &GameConfig::_voteSpin, kIntMin),
      IntField("_voteMode_0", &GameConfig::_voteMode_0, kIntMin),
      IntField("_voteMode_1", &GameConfig::_voteMode_1, kIntMin),
      IntField("_voteRate", &GameConfig::_voteRate, kIntMin),
      IntField("_voteMaxByAds", &GameConfig::_voteMaxByAds, kIntMin),
      IntField("_searchDeadAfterDone", &GameConfig::_searchDeadAfterDone, 0),
      IntField("_goldByAds", &GameConfig::_goldByAds, kIntMin),
      IntField("_goldPerKillNormal", &GameConfig::_goldPerKillNormal, kIntMin),
      IntField("_goldScale", &GameConfig::_goldScale, kIntMin),
      IntField("_goldScaleByAds", &GameConfig::_goldScaleByAds, kIntMin),
      IntField("_maxLevelDifficult", &GameConfig::_maxLevelDifficult, 1),
      FloatField("_winStreakStep", &GameConfig::_winStreakStep, 0.0, true),
      FloatField("_winStreakScale", &GameConfig::_winStreakScale, 0.0, false),
      FloatField("_loseStreakStep", &GameConfig::_loseStreakStep, 0.0, false),
      FloatField("_loseStreakScale", &GameConfig::_loseStreakScale, 0.0, false),
  };
  return fields;
}

ConfigAsset ConfigAssetJson::Read(const nlohmann::json& json, const std::string& file) {
  // One reader checks the outer object, which holds the single field "gameConfig"; a second one
  // below reads the members, with that name as its path so that errors show where the field sits.
  JsonFieldReader top(file, "", json, "the configuration asset");
  const nlohmann::json& config = top.Object("gameConfig");
  top.Finish();
  JsonFieldReader r(file, "gameConfig", config, "the game configuration");
  // Filled locally and returned only at the end, so a field that throws leaves no partly read
  // configuration with the caller.
  ConfigAsset asset;
  for (const Field& f : Fields()) f.read(r, asset.gameConfig);
  r.Finish();
  return asset;
}

nlohmann::ordered_json ConfigAssetJson::Write(const ConfigAsset& asset) {
  nlohmann::ordered_json config = nlohmann::ordered_json::object();
  // Each row adds its own key, so the output has every key that Read asks for.
  for (const Field& f : Fields()) f.write(config, asset.gameConfig);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["gameConfig"] = config;
  return out;
}
