#pragma once
// The configuration asset as JSON: {"gameConfig": {every GameConfig member by its declared name}}. Reading is strict:
// each member must be present, of its kind and within the range its property accepts (an underscore member holds
// only values its setter would take). Used by the content loader and by tools that write the asset.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/ConfigAsset.h"

class JsonFieldReader;

class ConfigAssetJson {
 public:
  // Throws ContentError naming `file` and the field.
  static ConfigAsset Read(const nlohmann::json& json, const std::string& file);
  static nlohmann::ordered_json Write(const ConfigAsset& asset);

 private:
  struct Field {
    std::string name;
    std::function<void(JsonFieldReader&, GameConfig&)> read;
    std::function<void(nlohmann::ordered_json&, const GameConfig&)> write;
  };
  static const std::vector<Field>& Fields();
  static Field IntField(const char* name, int GameConfig::*member, long long min);
  static Field FloatField(const char* name, float GameConfig::*member, double min, bool minExclusive);
  static Field RebornTypeField(const char* name, RebornType GameConfig::*member);
  static Field RebornByField(const char* name, RebornBy GameConfig::*member);
};
