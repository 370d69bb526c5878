/*
 * Reads the configuration and the three catalogues from JSON files and hands them to the data
 * manager as shared pointers. A ContentError from reading or parsing ends the load, and Load turns
 * it into its error text.
 */
#include "data/DataAssets.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/json/CatalogueJson.h"
#include "data/json/ConfigAssetJson.h"
#include "data/json/ContentError.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/FileIO.h"

namespace {

nlohmann::json ParseFile(const std::string& path) {
  if (!engine::FileIO::Exists(path)) throw ContentError(path + ": the file is missing");
  std::string text, error;
  if (!engine::FileIO::ReadText(path, text, &error, 16u << 20)) throw ContentError(path + ": cannot be read: " + error);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message carries the line and column; its own prefix is left out.
    std::string what = e.what();
    // If the phrase is not found, the whole message is kept.
    auto at = what.find("parse error");
    throw ContentError(path + ": syntax error: " + (at == std::string::npos ? what : what.substr(at)));
  }
}

}  // namespace

bool DataAssets::Load(const std::string& assetsFolder, DataAssets& out, std::string& error) {
  const std::string folder = assetsFolder.empty() ? engine::AssetsFolder::Path() : assetsFolder;
  auto path = [&](const char* file) { return engine::FileIO::Join(folder, file); };
  try {
    // Filled locally and moved to out only after the fourth file, so a fault halfway leaves out as
    // it was. Exceptions other than ContentError pass through to the caller.
    DataAssets loaded;
    const std::string config = path(kConfigFile);
    loaded.config = std::make_shared<ConfigAsset>(ConfigAssetJson::Read(ParseFile(config), config));
    const std::string stages = path(kStagesFile);
    loaded.stages = CatalogueJson::ReadStages(ParseFile(stages), stages);
    const std::string skins = path(kSkinsFile);
    loaded.skins = CatalogueJson::ReadSkins(ParseFile(skins), skins);
    const std::string weapons = path(kWeaponsFile);
    loaded.weapons = CatalogueJson::ReadWeapons(ParseFile(weapons), weapons);
    out = std::move(loaded);
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

// The manager shares these objects rather than copying them, and a member that was not loaded sets
// its counterpart to null.
void DataAssets::Assign(DataManager& manager) const {
  manager.configAsset = config;
  manager.stagesAsset = stages;
  manager.skinsAsset = skins;
  manager.weaponsAsset = weapons;
}
