#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "support/HookRecorder.h"
#include "support/WorldTest.h"

namespace {

class ObjectPoolTest : public WorldTest {
 protected:
  engine::GameObject& templ = Make("GoldPiece");
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesAndKeepsTemplateActive) {
  templ.AddComponent<HookRecorder>();
  ObjectPool::CreatePool(&templ, 50);
  EXPECT_TRUE(templ.activeSelf());
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 50);
  auto& pool = ObjectPool::instance();
  EXPECT_EQ(pool.transform().childCount(), 50);
  for (int i = 0; i < 50; ++i) {
    auto& copy = pool.transform().GetChild(i).gameObject();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(copy.GetComponent<HookRecorder>()->hooks->entries.empty());  // never awoken yet
  }
}

TEST_F(ObjectPoolTest, SpawnReusesPooledCopyThenMakesNewAndRecyclesBoth) {
  ObjectPool::CreatePool(&templ, 1);
  engine::GameObject* pooled = &ObjectPool::instance().transform().GetChild(0).gameObject();
  engine::GameObject* first = ObjectPool::Spawn(&templ);
  engine::GameObject* second = ObjectPool::Spawn(&templ);
  EXPECT_EQ(first, pooled);
  EXPECT_NE(second, pooled);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(ObjectPool::CountSpawned(&templ), 2);
  ObjectPool::Recycle(first);
  ObjectPool::Recycle(second);
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 2);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(ObjectPoolTest, SpawnWithParentUsesLocalPositionAndUnitScale) {
  ObjectPool::CreatePool(&templ, 0);
  auto& parent = Make("parent");
  parent.transform().SetPosition({10, 0, 0});
  templ.transform().SetLocalScale({3, 3, 3});
  engine::GameObject* copy = ObjectPool::Spawn(&templ, &parent, glm::vec3(1, 0, 0));
  EXPECT_EQ(copy->parent(), &parent);
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 0, 0));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(1.f));
}

TEST_F(ObjectPoolTest, RecyclingAnUnpooledObjectDestroysIt) {
  engine::GameObject* loose = ObjectPool::Spawn(&templ);  // no pool: untracked copy
  auto handle = loose->handle();
  ObjectPool::Recycle(loose);
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(ObjectPoolTest, RecycleAllOfOneTemplateLeavesOthersInUse) {
  auto& other = Make("Effect");
  ObjectPool::CreatePool(&templ, 0);
  ObjectPool::CreatePool(&other, 0);
  ObjectPool::Spawn(&templ);
  ObjectPool::Spawn(&templ);
  engine::GameObject* effect = ObjectPool::Spawn(&other);
  ObjectPool::RecycleAll(&templ);
  EXPECT_EQ(ObjectPool::CountSpawned(&templ), 0);
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 2);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(ObjectPool::IsSpawned(effect));
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhilePooledAreSkipped) {
  ObjectPool::CreatePool(&templ, 2);
  auto& pool = ObjectPool::instance();
  engine::GameObject* doomed = &pool.transform().GetChild(0).gameObject();
  engine::GameObject* survivor = &pool.transform().GetChild(1).gameObject();
  world->Destroy(*doomed);
  Frames(1);
  EXPECT_EQ(ObjectPool::Spawn(&templ), survivor);
}

TEST_F(ObjectPoolTest, SpawnedCopyIsAwakeAndEnabledBeforeSpawnReturns) {
  templ.AddComponent<HookRecorder>();
  ObjectPool::CreatePool(&templ, 1);
  engine::GameObject* copy = ObjectPool::Spawn(&templ);
  EXPECT_EQ(copy->GetComponent<HookRecorder>()->hooks->entries,
            (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

}  // namespace
