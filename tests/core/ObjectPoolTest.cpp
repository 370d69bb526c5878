/*
 * Checks how ObjectPool hands out copies of a template object and takes them back. The template is
 * the key: the counts, Spawn and RecycleAll for one kind all name it. A copy moves between pooled,
 * where it is inactive, and spawned, where it is active, and the tests follow it through the
 * counts and its active flag. The last two tests cover the ObjectPoolExtensions short forms,
 * including those that take a component in place of an object.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "support/HookRecorder.h"
#include "support/WorldTest.h"

namespace {

class ObjectPoolTest : public WorldTest {
 protected:
  // An ordinary active object of the test world; the pool copies it and must leave it as it is.
  engine::GameObject& templ = Make("GoldPiece");
};

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesAndKeepsTemplateActive) {
  // Added before the pool is made, so that every copy carries a recorder.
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

// The pool holds one copy, so the first Spawn returns it and the second has to make a new one.
// Both belong to the pool afterwards: recycling them gives two pooled copies where one was
// created.
TEST_F(ObjectPoolTest, SpawnReusesPooledCopyThenMakesNewAndRecyclesBoth) {
  ObjectPool::CreatePool(&templ, 1);
  // Looked up while the copy is still a child of the pool, to compare it with what Spawn returns.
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

// The position is local to the parent: 1 under a parent at 10 gives a world position of 11. The
// template's scale of 3 is not carried over; the copy gets 1.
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
  // The handle turns false once the object is gone, whereas the raw pointer would dangle and could
  // not be tested.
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
  // Only the copies of this template go back; the effect spawned from the other one stays active
  // and tracked.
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
  // Destroys a pooled copy behind the pool's back. Spawn must then return the remaining copy,
  // neither the dead one nor a newly made one.
  world->Destroy(*doomed);
  Frames(1);
  EXPECT_EQ(ObjectPool::Spawn(&templ), survivor);
}

TEST_F(ObjectPoolTest, SpawnedCopyIsAwakeAndEnabledBeforeSpawnReturns) {
  templ.AddComponent<HookRecorder>();
  ObjectPool::CreatePool(&templ, 1);
  engine::GameObject* copy = ObjectPool::Spawn(&templ);
  // No frame runs between Spawn and this check, so both hooks must have been called inside Spawn.
  // Callers may use the copy's components at once.
  EXPECT_EQ(copy->GetComponent<HookRecorder>()->hooks->entries, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(ObjectPoolTest, ShortFormsPlaceTheCopyAsTheirLongForm) {
  using namespace ObjectPoolExtensions;
  auto& parent = Make("parent");
  parent.transform().SetPosition({10, 0, 0});
  const glm::quat turn = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
  CreatePool(&templ);
  struct Case {
    const char* name;
    engine::GameObject* copy;
    engine::GameObject* parent;
    glm::vec3 localPosition;
    glm::quat localRotation;
  };
  // The identity rotation; glm's constructor takes w first.
  const glm::quat none(1, 0, 0, 0);
  // Building the array spawns all five copies, so they are in use together when the loop checks
  // them.
  const Case cases[] = {
      {"parent", Spawn(&templ, &parent), &parent, glm::vec3(0), none},
      {"parent, position", Spawn(&templ, &parent, glm::vec3(1, 2, 3)), &parent, glm::vec3(1, 2, 3), none},
      {"position, rotation", Spawn(&templ, glm::vec3(4, 0, 0), turn), nullptr, glm::vec3(4, 0, 0), turn},
      {"position", Spawn(&templ, glm::vec3(5, 0, 0)), nullptr, glm::vec3(5, 0, 0), none},
      {"all", Spawn(&templ, &parent, glm::vec3(6, 0, 0), turn), &parent, glm::vec3(6, 0, 0), turn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.copy, nullptr);
    EXPECT_EQ(c.copy->parent(), c.parent);
    EXPECT_EQ(c.copy->transform().localPosition(), c.localPosition);
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // where an exact comparison would not.
    EXPECT_NEAR(glm::dot(c.copy->transform().localRotation(), c.localRotation), 1.f, 1e-5f);
    EXPECT_TRUE(ObjectPool::IsSpawned(c.copy));
  }
  Recycle(cases[0].copy, &templ);
  // One of the five copies is back; RecycleAll without a template then returns the other four,
  // which makes five.
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 1);
  RecycleAll();
  EXPECT_EQ(ObjectPool::CountSpawned(&templ), 0);
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 5);
}

// A component stands for the object it sits on, so pooling the recorder fills the pool of its
// template object. What comes back is the matching component on the copy, not the template's own.
TEST_F(ObjectPoolTest, ComponentFormsReturnTheSameComponentOfTheCopy) {
  using namespace ObjectPoolExtensions;
  auto& recorder = templ.AddComponent<HookRecorder>();
  auto& parent = Make("parent");
  CreatePool(&recorder, 1);
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 1);
  HookRecorder* a = Spawn(&recorder);
  // The single pooled copy is already taken by `a`, so this one and the next are new; together
  // they make the three pooled at the end.
  HookRecorder* b = Spawn(&recorder, &parent, glm::vec3(1, 0, 0));
  HookRecorder* c = Spawn(&recorder, glm::vec3(2, 0, 0));
  for (HookRecorder* copy : {a, b, c}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &recorder);
  }
  EXPECT_EQ(b->gameObject().parent(), &parent);
  EXPECT_EQ(c->transform().localPosition(), glm::vec3(2, 0, 0));
  Recycle(a);
  EXPECT_EQ(ObjectPool::CountSpawned(&templ), 2);
  RecycleAll(&recorder);
  EXPECT_EQ(ObjectPool::CountSpawned(&templ), 0);
  EXPECT_EQ(ObjectPool::CountPooled(&templ), 3);
}

}  // namespace
