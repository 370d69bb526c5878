// The live world as the game assembles it: the item buffs from their template, the lights-off darkness, and fifty gold
// pieces made ready in the pool, each wearing the coin model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/MainScene.h"
#include "core/ObjectPool.h"
#include "engine/render/ModelView.h"
#include "engine/scene/World.h"
#include "support/LogCheckedTest.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "world/live/BuffManager.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

namespace {

// The main scene as built, before its first frame (nothing of the start-up has run yet).
class LiveWorldSetupTest : public LogCheckedTest {
 protected:
  void ReleaseScene() override { world.reset(); }

  TempDir data{"live-world-setup"};
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, data.path()};
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(LiveWorldSetupTest, TheGameHasItsBuffsItsDarknessAndAPoolOfDressedGold) {
  ASSERT_EQ(MainScene::Build(*world, {}), "");
  BuffManager* buffs = BuffManager::instance();
  ASSERT_TRUE(buffs);
  std::vector<EventID> items;
  for (const BuffData& buff : buffs->buffes) items.push_back(buff.eventOn);
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<EventID>{EventID::OnUICleanClick, EventID::OnUILightOffClick, EventID::OnUIMapClick,
                                         EventID::OnUIHideClick, EventID::OnUIAddTimeClick, EventID::OnUIMoneyX3Click}))
      << "every lasting item has its buff; the vent item is over at once";
  EXPECT_TRUE(LightManager::instance());

  engine::GameObject* gold = InteractGold::FindTemplate(*world);
  ASSERT_TRUE(gold);
  EXPECT_GE(ObjectPool::CountPooled(gold), InteractGold::kPoolSize);
  engine::GameObject* piece = ObjectPool::Spawn(gold, glm::vec3(0.f));
  ASSERT_TRUE(piece);
  engine::ModelView* look = piece->GetComponentInChildren<engine::ModelView>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->model, "GoldCoin");
  EXPECT_TRUE(look->built()) << "a pooled piece wears the coin model";
  ObjectPool::Recycle(piece);
}

}  // namespace
