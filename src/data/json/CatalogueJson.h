#pragma once
// The stage, skin and weapon catalogues as JSON: the pricing parameters, "list" (the items, every field present) and,
// for stages, "stages" (the names of the stage map templates). Reading is strict (see JsonFieldReader) and throws
// ContentError naming the file and the field; writing gives the same layout.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/SkinsAsset.h"
#include "data/StagesAsset.h"
#include "data/WeaponsAsset.h"

class CatalogueJson {
 public:
  static std::shared_ptr<StagesAsset> ReadStages(const nlohmann::json& json, const std::string& file);
  static std::shared_ptr<SkinsAsset> ReadSkins(const nlohmann::json& json, const std::string& file);
  static std::shared_ptr<WeaponsAsset> ReadWeapons(const nlohmann::json& json, const std::string& file);

  static nlohmann::ordered_json Write(const StagesAsset& asset);
  static nlohmann::ordered_json Write(const SkinsAsset& asset);
  static nlohmann::ordered_json Write(const WeaponsAsset& asset);
};
