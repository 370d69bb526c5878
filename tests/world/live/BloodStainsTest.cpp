// Blood under the bodies: one stain from the pool for a kill by hand, knife or katana, none where the body brings a
// mark of its own or for an ejection; a stain goes with its hidden body and all go when a new stage begins.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameContent.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "core/ObjectPool.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"
#include "world/live/BloodStains.h"

namespace {

// Holds the stain manager and three crewmates in a row, at x = 0, 2 and 4, all 0.4 above the
// floor. Kills are posted as events, so no weapon or attack has to be played.
class BloodStainsTest : public WorldTest {
 protected:
  BloodStainsTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    stain = library.Find(BloodStains::kTemplateName);
    stains = &Make("BloodStains").AddComponent<BloodStains>();
    stains->stainTemplate = stain;
    for (int i = 0; i < 3; ++i) {
      EnemyController* npc = world->Instantiate(*library.Find("Crewmate_Blue")).GetComponent<EnemyController>();
      npc->transform().SetPosition({2.f * static_cast<float>(i), 0.4f, 1.f});
      crew.push_back(npc);
    }
    Frames(1);
  }
  // Sets the dead flag before posting, so a listener that looks at the NPC finds it already dead.
  // The message names the body by handle and carries the attack, which decides whether a stain is
  // left.
  void Kill(EnemyController& npc, AttackType attack) {
    npc.isDead = true;
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyDie,
                                           EventParam(MessageEnemyDie{npc.gameObject().handle(), attack}));
  }

  engine::GameObject* stain = nullptr;
  BloodStains* stains = nullptr;
  std::vector<EnemyController*> crew;
};

TEST_F(BloodStainsTest, AKillByHandKnifeOrKatanaLeavesOneStainOnTheFloorUnderTheBody) {
  ASSERT_TRUE(stain);
  EXPECT_EQ(ObjectPool::CountPooled(stain), BloodStains::kPoolSize);
  struct Case {
    AttackType attack;
    int stains;
  };
  const Case cases[] = {{AttackType::Normal, 1}, {AttackType::Knife, 1},   {AttackType::Katana, 1},
                        {AttackType::Pistol, 0}, {AttackType::Bazooka, 0}, {AttackType::None, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attack));
    // Init takes back the stain of the case before, so the counts below belong to this case alone.
    GameStateManager::Init();
    Frames(1);
    Kill(*crew[1], c.attack);
    EXPECT_EQ(ObjectPool::CountSpawned(stain), c.stains);
    EXPECT_EQ(stains->StainCount(), c.stains);
    // The same crewmate serves every case, so it is brought back to life for the next one.
    crew[1]->isDead = false;
  }
  GameStateManager::Init();
  Kill(*crew[1], AttackType::Normal);
  int shown = 0;
  for (engine::Transform* child : stains->transform().children()) {
    // Copies that are not in use may also hang under the manager; only the active ones are seen by
    // the player.
    if (!child->gameObject().activeSelf()) continue;
    ++shown;
    // The body is at (2, 0.4, 1): the stain keeps its x and z but lies at height 0.
    EXPECT_EQ(child->position(), glm::vec3(2.f, 0.f, 1.f)) << "on the floor under the body";
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(BloodStainsTest, AStainGoesWithItsHiddenBodyAndAllGoWhenANewStageBegins) {
  Kill(*crew[0], AttackType::Knife);
  Kill(*crew[2], AttackType::Normal);
  Frames(1);
  EXPECT_EQ(ObjectPool::CountSpawned(stain), 2);
  // Only the first body is hidden, so one of the two stains must remain. The frame lets the
  // manager notice the flag, whereas Init below clears the rest without one.
  crew[0]->isHiddenDead = true;
  Frames(1);
  EXPECT_EQ(ObjectPool::CountSpawned(stain), 1) << "cleaned away with its body";
  GameStateManager::Init();
  EXPECT_EQ(ObjectPool::CountSpawned(stain), 0);
  EXPECT_EQ(stains->StainCount(), 0);
}

}  // namespace
