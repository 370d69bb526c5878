#pragma once
// The outcome screens as the game builds them, over the shipped catalogues and configuration: the shell (UIManager
// canvas, toasts, message popup), the object pool, the saved data in a folder of the test's own and the advert
// facade over the local network (see AdsWorldTest). ReadSave decodes the save file as the next launch would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "core/ObjectPool.h"
#include "data/DataAssets.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "data/GameData.h"
#include "data/GameDataCodec.h"
#include "data/UserData.h"
#include "engine/storage/FileIO.h"
#include "outcome/CoinManager.h"
#include "outcome/GameStatisticsManager.h"
#include "outcome/ResultLayout.h"
#include "ui/UIShellLayout.h"

class ResultWorldTest : public AdsWorldTest {
 protected:
  void Build(AdsBehaviour ads = AdsBehaviour::Fill) {
    Start(ads);
    Make("ObjectPool").AddComponent<ObjectPool>();
    DataAssets assets;
    std::string error;
    ASSERT_TRUE(DataAssets::Load("", assets, error)) << error;
    engine::GameObject& data = Make("DataManager");
    data.SetActive(false);
    DataManager& dataManager = data.AddComponent<DataManager>();
    assets.Assign(dataManager);
    dataManager.loadOnStart = false;
    data.SetActive(true);
    log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
    DataManager::Load();
    UIShellLayout::Build(*world);
    ASSERT_EQ(ResultLayout::Build(*world, true), "");
    Frames(2);
    user = DataManager::UserData();
    ASSERT_NE(user, nullptr);
  }

  // The game data the save file holds now.
  std::unique_ptr<GameData> ReadSave() const {
    std::vector<std::uint8_t> bytes;
    if (!engine::FileIO::ReadAll(folder.File("GameData.gd"), bytes)) return nullptr;
    DecodeResult<GameData> decoded = GameDataCodec::Decode(bytes.data(), bytes.size());
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    return std::move(decoded.value);
  }
  int SavedCoins() const {
    std::unique_ptr<GameData> saved = ReadSave();
    return saved && saved->user ? saved->user->coin : -1;
  }

  TempFolder folder;
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, folder.path()};
  UserData* user = nullptr;
};
