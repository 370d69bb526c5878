#pragma once
// The saved game as readable JSON: the records with their members under the names they are saved with, in the order
// they are saved (absent texts and lists as null, enumerations by name). For `crewfall save show` and tests.
#include <nlohmann/json.hpp>

#include "data/GameData.h"

class GameDataJson {
 public:
  static nlohmann::ordered_json ToJson(const GameData& data);
  static nlohmann::ordered_json ToJson(const UserData& user);
  static nlohmann::ordered_json ToJson(const StageData& stage);
  static nlohmann::ordered_json ToJson(const SaveData& item);
};
