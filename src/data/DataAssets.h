#pragma once
// The authored data content: the configuration asset and the three catalogues, read from "<assets>/data/*.json".
// Loading stops at the first fault with one message naming the file, the field and what was expected. The scene
// builder loads them once and hands them to the DataManager (Assign).
#include <memory>
#include <string>

#include "data/ConfigAsset.h"
#include "data/SkinsAsset.h"
#include "data/StagesAsset.h"
#include "data/WeaponsAsset.h"

class DataManager;

struct DataAssets {
  static constexpr const char* kConfigFile = "data/config.json";
  static constexpr const char* kStagesFile = "data/stages.json";
  static constexpr const char* kSkinsFile = "data/skins.json";
  static constexpr const char* kWeaponsFile = "data/weapons.json";

  std::shared_ptr<ConfigAsset> config;
  std::shared_ptr<StagesAsset> stages;
  std::shared_ptr<SkinsAsset> skins;
  std::shared_ptr<WeaponsAsset> weapons;

  // Reads the four files below assetsFolder (engine::AssetsFolder::Path() when empty); false with `error` set on
  // the first fault.
  static bool Load(const std::string& assetsFolder, DataAssets& out, std::string& error);
  // Sets the data manager's authored members.
  void Assign(DataManager& manager) const;
};
