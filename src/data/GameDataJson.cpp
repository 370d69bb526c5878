/*
 * Turns the saved game's records into a fresh ordered JSON tree. The GameData overload is the
 * root: it converts the user directly and passes the lists to one template, which picks the
 * overload for the element type. Keys appear in the order they are assigned, so the order of the
 * statements is the order of the output.
 */
#include "data/GameDataJson.h"

#include "data/json/JsonFieldReader.h"

namespace {

using ojson = nlohmann::ordered_json;

// Keeps an absent text apart from an empty one: the first becomes null, the second "".
ojson Text(const std::optional<std::string>& text) { return text ? ojson(*text) : ojson(nullptr); }

// A name starting with '?' counts as no name, so the enum's number is written instead and the
// value is not lost.
ojson Unlock(UnlockType type) {
  const char* name = UnlockTypeName(type);
  return name[0] == '?' ? ojson(static_cast<int>(type)) : ojson(name);
}

// Appends to an object the caller has already begun, so the place of the call decides where these
// members land.
void SaveDataMembers(ojson& j, const SaveData& d) {
  j["idThumb"] = Text(d.idThumb);
  j["index"] = d.index;
  j["description"] = Text(d.description);
  j["unlockType"] = Unlock(d.unlockType);
  j["unlockPrice"] = d.unlockPrice;
  j["isUnlocked"] = d.isUnlocked;
  j["isSelected"] = d.isSelected;
  j["count"] = d.count;
  j["countHit"] = d.countHit;
  j["unlockPay"] = d.unlockPay;
  j["name"] = Text(d.name);
  j["id"] = Text(d.id);
}

// An absent list gives null and an empty one gives []. An element type derived from SaveData
// without a closer overload is written with the SaveData members only.
template <class T>
ojson List(const std::optional<std::vector<T>>& items) {
  if (!items) return nullptr;
  ojson list = ojson::array();
  for (const T& item : *items) list.push_back(GameDataJson::ToJson(item));
  return list;
}

}  // namespace

ojson GameDataJson::ToJson(const SaveData& item) {
  ojson j = ojson::object();
  SaveDataMembers(j, item);
  return j;
}

ojson GameDataJson::ToJson(const StageData& s) {
  ojson j = ojson::object();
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
  j["unlockBy"] = Unlock(s.unlockBy);
  // Must stay last: the base members follow the stage's own ones.
  SaveDataMembers(j, s);
  return j;
}

ojson GameDataJson::ToJson(const UserData& u) {
  ojson j = ojson::object();
  j["buffHideIndex"] = u.buffHideIndex;
  // Takes the stored field, not the result of stage(), so the output shows what the record really
  // holds.
  j["_stage"] = u._stage;
  j["rewardStep"] = u.rewardStep;
  j["rewardCount"] = u.rewardCount;
  j["_lastTimeUpdate"] = Text(u._lastTimeUpdate);
  j["_fistTimeOpen"] = Text(u._fistTimeOpen);
  j["coin"] = u.coin;
  j["totalCoinEarn"] = u.totalCoinEarn;
  j["totalCoinSpend"] = u.totalCoinSpend;
  j["diamond"] = u.diamond;
  j["totalDiamondEarn"] = u.totalDiamondEarn;
  j["totalDiamondSpend"] = u.totalDiamondSpend;
  j["star"] = u.star;
  j["totalStarEarn"] = u.totalStarEarn;
  j["totalStarSpend"] = u.totalStarSpend;
  j["totalStageUnlocked"] = u.totalStageUnlocked;
  j["versionInstall"] = u.versionInstall;
  j["versionCurrent"] = u.versionCurrent;
  j["session"] = u.session;
  j["totalPlay"] = u.totalPlay;
  j["totalWin"] = u.totalWin;
  j["winStreak"] = u.winStreak;
  j["loseStreak"] = u.loseStreak;
  j["totalTimePlay"] = u.totalTimePlay;
  j["totalAdInterstitial"] = u.totalAdInterstitial;
  j["totalAdRewarded"] = u.totalAdRewarded;
  j["totalAdBanner"] = u.totalAdBanner;
  j["abTesting"] = Text(u.abTesting);
  j["source"] = Text(u.source);
  j["id"] = Text(u.id);
  j["email"] = Text(u.email);
  j["name"] = Text(u.name);
  return j;
}

ojson GameDataJson::ToJson(const GameData& data) {
  ojson j = ojson::object();
  j["user"] = data.user ? ToJson(*data.user) : ojson(nullptr);
  j["stages"] = List(data.stages);
  j["skins"] = List(data.skins);
  j["weapons"] = List(data.weapons);
  return j;
}
