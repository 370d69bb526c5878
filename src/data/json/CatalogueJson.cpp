/*
 * Converts the three catalogues to and from JSON. ReadCatalogue and WriteCatalogue handle what
 * they share, the pricing and the item list, and call a function per item type, which starts with
 * the common SaveData fields and then adds its own. Reading and writing name their keys
 * separately, so a field added on one side must be added on the other or a written file no longer
 * matches the reader. Ordered JSON keeps the keys in the order they are assigned.
 */
#include "data/json/CatalogueJson.h"

#include <functional>
#include <limits>

#include "data/json/JsonFieldReader.h"

namespace {

using ojson = nlohmann::ordered_json;

// Upper bounds handed to the reader: the largest values an int or a float member can hold.
constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());

// These are the texts accepted on reading. Writing goes through UnlockTypeName instead, so the
// spellings here must agree with that function's table.
const std::vector<std::pair<const char*, UnlockType>>& UnlockNames() {
  static const std::vector<std::pair<const char*, UnlockType>> names = {
      {"None", UnlockType::None}, {"Gold", UnlockType::Gold}, {"Gem", UnlockType::Gem},
      {"Ads", UnlockType::Ads},   {"Star", UnlockType::Star}, {"All", UnlockType::All}};
  return names;
}

const std::vector<std::pair<const char*, AttackType>>& AttackNames() {
  static const std::vector<std::pair<const char*, AttackType>> names = {
      {"None", AttackType::None},     {"Normal", AttackType::Normal}, {"Knife", AttackType::Knife},
      {"Katana", AttackType::Katana}, {"Pistol", AttackType::Pistol}, {"Bazooka", AttackType::Bazooka}};
  return names;
}

// Searches the reading table backwards, so a name written here is one the reader accepts. A type
// without a row is written as "None".
const char* AttackName(AttackType type) {
  for (const auto& [name, value] : AttackNames())
    if (value == type) return name;
  return "None";
}

// A missing text becomes null instead of leaving the key out, which keeps every field present and
// keeps "no text" distinct from an empty text.
ojson Text(const std::optional<std::string>& text) { return text ? ojson(*text) : ojson(nullptr); }

// Takes the BaseAsset part, so one function serves all three catalogues. Each number is read with
// 0 as its lower bound.
template <class T>
void ReadPricing(JsonFieldReader& r, BaseAsset<T>& a) {
  a.unlockCoinBase = r.Int("unlockCoinBase", 0, kIntMax);
  a.unlockCoinScale = r.Float("unlockCoinScale", 0.0, kFloatMax);
  a.unlockCoinMax = r.Int("unlockCoinMax", 0, kIntMax);
  a.unlockAdsBase = r.Int("unlockAdsBase", 0, kIntMax);
  a.unlockAdsScale = r.Float("unlockAdsScale", 0.0, kFloatMax);
  a.unlockAdsMax = r.Int("unlockAdsMax", 0, kIntMax);
  a.unlockLevelBase = r.Int("unlockLevelBase", 0, kIntMax);
  a.unlockLevelScale = r.Float("unlockLevelScale", 0.0, kFloatMax);
  a.unlockStarBase = r.Int("unlockStarBase", 0, kIntMax);
  a.unlockStarScale = r.Float("unlockStarScale", 0.0, kFloatMax);
  a.useRandom = r.Bool("useRandom");
}

template <class T>
void WritePricing(ojson& j, const BaseAsset<T>& a) {
  j["unlockCoinBase"] = a.unlockCoinBase;
  // Floats go through FloatForJson because a plain assignment would widen them to double, and 0.1f
  // would then be printed as 0.10000000149011612.
  j["unlockCoinScale"] = JsonFieldReader::FloatForJson(a.unlockCoinScale);
  j["unlockCoinMax"] = a.unlockCoinMax;
  j["unlockAdsBase"] = a.unlockAdsBase;
  j["unlockAdsScale"] = JsonFieldReader::FloatForJson(a.unlockAdsScale);
  j["unlockAdsMax"] = a.unlockAdsMax;
  j["unlockLevelBase"] = a.unlockLevelBase;
  j["unlockLevelScale"] = JsonFieldReader::FloatForJson(a.unlockLevelScale);
  j["unlockStarBase"] = a.unlockStarBase;
  j["unlockStarScale"] = JsonFieldReader::FloatForJson(a.unlockStarScale);
  j["useRandom"] = a.useRandom;
}

// Fills the shared part of an item in place. The id and name are read as required texts, while
// description and idThumb may be absent values.
void ReadSaveData(JsonFieldReader& r, SaveData& d) {
  d.index = r.Int("index", 0, kIntMax);
  d.id = r.Text("id");
  d.name = r.Text("name");
  d.description = r.OptionalText("description");
  d.idThumb = r.OptionalText("idThumb");
  d.unlockType = r.Enum("unlockType", UnlockNames());
  // The lower bound is -1 where the other numbers here have 0, because a negative price has a
  // meaning of its own: it keeps the item out of the unlocked list.
  d.unlockPrice = r.Int("unlockPrice", -1, kIntMax);
  d.isUnlocked = r.Bool("isUnlocked");
  d.isSelected = r.Bool("isSelected");
  d.count = r.Int("count", 0, kIntMax);
  d.countHit = r.Int("countHit", 0, kIntMax);
  d.unlockPay = r.Int("unlockPay", 0, kIntMax);
}

// Uses the same keys as ReadSaveData. The unlock type is written by name, not by number, so the
// JSON does not depend on the enum's values.
void WriteSaveData(ojson& j, const SaveData& d) {
  j["index"] = d.index;
  j["id"] = Text(d.id);
  j["name"] = Text(d.name);
  j["description"] = Text(d.description);
  j["idThumb"] = Text(d.idThumb);
  j["unlockType"] = UnlockTypeName(d.unlockType);
  j["unlockPrice"] = d.unlockPrice;
  j["isUnlocked"] = d.isUnlocked;
  j["isSelected"] = d.isSelected;
  j["count"] = d.count;
  j["countHit"] = d.countHit;
  j["unlockPay"] = d.unlockPay;
}

// The stage is passed on as its SaveData base, so the shared fields and the statistics end up in
// the same object and the same flat JSON object.
void ReadStage(JsonFieldReader& r, StageData& s) {
  ReadSaveData(r, s);
  s.totalPlay = r.Int("totalPlay", 0, kIntMax);
  s.star = r.Int("star", 0, kIntMax);
  s.process = r.Int("process", 0, kIntMax);
  s.score = r.Int("score", 0, kIntMax);
  s.combo = r.Int("combo", 0, kIntMax);
  s.time = r.Float("time", 0.0, kFloatMax);
  // Read as a 64-bit number, since the member is std::int64_t and the int bound used around it
  // would cut its range.
  s.totalTimePlay = r.Long("totalTimePlay", 0, std::numeric_limits<std::int64_t>::max());
  s.totalRestart = r.Int("totalRestart", 0, kIntMax);
  s.totalReborn = r.Int("totalReborn", 0, kIntMax);
  s.totalPass = r.Int("totalPass", 0, kIntMax);
  s.totalFail = r.Int("totalFail", 0, kIntMax);
  s.totalComplete = r.Int("totalComplete", 0, kIntMax);
  s.unlockBy = r.Enum("unlockBy", UnlockNames());
}

void WriteStage(ojson& j, const StageData& s) {
  WriteSaveData(j, s);
  j["totalPlay"] = s.totalPlay;
  j["star"] = s.star;
  j["process"] = s.process;
  j["score"] = s.score;
  j["combo"] = s.combo;
  j["time"] = JsonFieldReader::FloatForJson(s.time);
  j["totalTimePlay"] = s.totalTimePlay;
  j["totalRestart"] = s.totalRestart;
  j["totalReborn"] = s.totalReborn;
  j["totalPass"] = s.totalPass;
  j["totalFail"] = s.totalFail;
  j["totalComplete"] = s.totalComplete;
  j["unlockBy"] = UnlockTypeName(s.unlockBy);
}

void ReadSkin(JsonFieldReader& r, SkinData& s) {
  ReadSaveData(r, s);
  s.main = r.OptionalText("main");
  s.background = r.OptionalText("background");
  s.bodyMat = r.OptionalText("bodyMat");
  s.outfitId = r.OptionalText("outfitId");
  s.hatId = r.OptionalText("hatId");
}

void WriteSkin(ojson& j, const SkinData& s) {
  WriteSaveData(j, s);
  j["main"] = Text(s.main);
  j["background"] = Text(s.background);
  j["bodyMat"] = Text(s.bodyMat);
  j["outfitId"] = Text(s.outfitId);
  j["hatId"] = Text(s.hatId);
}

void ReadWeapon(JsonFieldReader& r, WeaponData& w) {
  ReadSaveData(r, w);
  w.main = r.OptionalText("main");
  w.background = r.OptionalText("background");
  w.weaponId = r.OptionalText("weaponId");
  // The attack is an object of its own inside the weapon, so it gets its own reader. The path
  // comes from the parent reader, which lets an error name the weapon as well as the attack field.
  JsonFieldReader a(r.file(), r.FieldPath("attackData"), r.Object("attackData"), "an attack");
  w.attackData.attackType = a.Enum("attackType", AttackNames());
  // The last argument makes the lower bound exclusive: circle and speed must be above 0, while the
  // timing below may be exactly 0.
  w.attackData.attackCircle = a.Float("attackCircle", 0.0, kFloatMax, true);
  w.attackData.attackTiming = a.Float("attackTiming", 0.0, kFloatMax);
  w.attackData.attackSpeed = a.Float("attackSpeed", 0.0, kFloatMax, true);
  // Finished here because ReadCatalogue finishes only the reader of the weapon itself.
  a.Finish();
}

void WriteWeapon(ojson& j, const WeaponData& w) {
  WriteSaveData(j, w);
  j["main"] = Text(w.main);
  j["background"] = Text(w.background);
  j["weaponId"] = Text(w.weaponId);
  ojson a = ojson::object();
  a["attackType"] = AttackName(w.attackData.attackType);
  a["attackCircle"] = JsonFieldReader::FloatForJson(w.attackData.attackCircle);
  a["attackTiming"] = JsonFieldReader::FloatForJson(w.attackData.attackTiming);
  a["attackSpeed"] = JsonFieldReader::FloatForJson(w.attackData.attackSpeed);
  j["attackData"] = a;
}

// Reads the top level first, then the items one by one. Any error leaves by exception, and the
// half-filled asset is released with its shared pointer, so a caller gets a complete catalogue or
// none.
template <class Asset, class T>
std::shared_ptr<Asset> ReadCatalogue(const nlohmann::json& json, const std::string& file, const char* kind,
                                     const char* itemKind, const std::function<void(JsonFieldReader&, T&)>& readItem,
                                     const std::function<void(JsonFieldReader&, Asset&)>& readExtra) {
  auto asset = std::make_shared<Asset>();
  JsonFieldReader r(file, "", json, kind);
  ReadPricing(r, *asset);
  const nlohmann::json& list = r.Array("list");
  // Extra fields sit beside "list" at the top level, so they must go through the same reader
  // before it is finished.
  if (readExtra) readExtra(r, *asset);
  r.Finish();
  for (size_t i = 0; i < list.size(); ++i) {
    // The path carries the position counted from 0, so a fault in the third item is reported under
    // list[2].
    JsonFieldReader item(file, "list[" + std::to_string(i) + "]", list[i], itemKind);
    auto record = std::make_shared<T>();
    readItem(item, *record);
    item.Finish();
    asset->list.push_back(std::move(record));
  }
  return asset;
}

// The item type has to be named by the caller, because it cannot be deduced from a plain function
// passed as a std::function.
template <class T>
ojson WriteCatalogue(const BaseAsset<T>& asset, const std::function<void(ojson&, const T&)>& writeItem) {
  ojson j = ojson::object();
  WritePricing(j, asset);
  ojson list = ojson::array();
  for (const auto& item : asset.list) {
    // Empty entries leave no trace in the file: a list of three with an empty middle entry is
    // written as two items, and the last one moves up a place.
    if (!item) continue;
    ojson one = ojson::object();
    writeItem(one, *item);
    list.push_back(std::move(one));
  }
  j["list"] = std::move(list);
  return j;
}

}  // namespace

// Stages are the one catalogue with an extra field, the template names, which the lambda adds to
// the asset.
std::shared_ptr<StagesAsset> CatalogueJson::ReadStages(const nlohmann::json& json, const std::string& file) {
  return ReadCatalogue<StagesAsset, StageData>(
      json, file, "the stage catalogue", "a stage", ReadStage, [&](JsonFieldReader& r, StagesAsset& a) {
        const nlohmann::json& names = r.Array("stages");
        for (size_t i = 0; i < names.size(); ++i) {
          // The type is tested first, because get<std::string> on another type would throw the
          // JSON library's own error instead of a ContentError with the file and field.
          if (!names[i].is_string() || names[i].get<std::string>().empty())
            throw ContentError(file + ": field 'stages[" + std::to_string(i) +
                               "]': expected the name of a stage map template, found " +
                               JsonFieldReader::Describe(names[i]));
          a.stages.push_back(names[i].get<std::string>());
        }
      });
}

std::shared_ptr<SkinsAsset> CatalogueJson::ReadSkins(const nlohmann::json& json, const std::string& file) {
  // The nullptr becomes an empty std::function, which ReadCatalogue tests for before calling.
  return ReadCatalogue<SkinsAsset, SkinData>(json, file, "the skin catalogue", "a skin", ReadSkin, nullptr);
}

std::shared_ptr<WeaponsAsset> CatalogueJson::ReadWeapons(const nlohmann::json& json, const std::string& file) {
  return ReadCatalogue<WeaponsAsset, WeaponData>(json, file, "the weapon catalogue", "a weapon", ReadWeapon, nullptr);
}

// The template names are added after the shared part, so "stages" is the last key; an empty vector
// gives an empty array.
nlohmann::ordered_json CatalogueJson::Write(const StagesAsset& asset) {
  ojson j = WriteCatalogue<StageData>(asset, WriteStage);
  j["stages"] = asset.stages;
  return j;
}

nlohmann::ordered_json CatalogueJson::Write(const SkinsAsset& asset) {
  return WriteCatalogue<SkinData>(asset, WriteSkin);
}

nlohmann::ordered_json CatalogueJson::Write(const WeaponsAsset& asset) {
  return WriteCatalogue<WeaponData>(asset, WriteWeapon);
}
