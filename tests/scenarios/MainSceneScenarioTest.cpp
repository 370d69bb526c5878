// The main scene as the executable assembles it: framework objects, systems, authored content and the saved game,
// run for whole frames and shut down, the way a player's session starts and ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainScene.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LogCheckedTest.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "world/StageConfig.h"

namespace {

class MainSceneScenario : public LogCheckedTest {
 protected:
  TempDir data{"main-scene"};
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, data.path()};
};

TEST_F(MainSceneScenario, FirstLaunchLoadsContentAndLeavesASaveThatTheNextLaunchReads) {
  log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");
  {
    engine::World world;
    ASSERT_EQ(MainScene::Build(world), "");
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60.f);

    ASSERT_NE(GameStateManager::instance(), nullptr);
    ASSERT_NE(EventDispatcher::Instance(), nullptr);
    engine::GameObject* stage = engine::TemplateLibrary::Of(world).Find("Stage_00");
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->GetComponent<StageConfig>(), nullptr);
    ASSERT_NE(DataManager::UserData(), nullptr) << "the saved game is loaded at start";
    EXPECT_TRUE(DataManager::IsFirstTime());
    DataManager::UserData()->SetTotalCoin(1234);
    world.Quit();  // saves on the way out
  }
  EXPECT_TRUE(std::filesystem::exists(data / "GameData.gd"));

  engine::World again;
  ASSERT_EQ(MainScene::Build(again), "");
  again.Frame(1.f / 60.f);
  ASSERT_NE(DataManager::UserData(), nullptr);
  EXPECT_EQ(DataManager::UserData()->coin, 1234);
}

}  // namespace
