// The stage's effects from their authored templates: every puff and money text comes from the object pool and goes
// back to it on the game clock, a paused game holds them, and a new stage or the menu puts the puffs away at once.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "core/ObjectPool.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"
#include "world/live/EffectManager.h"
#include "world/live/StageEffects.h"

namespace {

// Builds the manager from the authored templates and watches the pool's two counts: spawned copies
// are out on the stage, pooled ones are waiting. Effects are requested through StageEffects, as a
// caller in the game would, not on the manager itself.
class EffectManagerTest : public WorldTest {
 protected:
  EffectManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    clean = library.Find(EffectManager::kCleanTemplateName);
    vent = library.Find(EffectManager::kVentTemplateName);
    money = library.Find(EffectManager::kMoneyTemplateName);
    engine::GameObject& holder = Make("EffectManager");
    // Inactive until its templates are assigned, so the manager finds them when it wakes and can
    // fill its pools.
    holder.SetActive(false);
    manager = &holder.AddComponent<EffectManager>();
    manager->cleanPortalEfxTemplate = clean;
    manager->ventPortalEfxTemplate = vent;
    // A missing money template gives null here, so it shows up as a failed assert in the tests
    // instead of a crash in the fixture.
    manager->moneyEfxTemplate = money ? money->GetComponent<EfxMoney>() : nullptr;
    holder.SetActive(true);
    Frames(1);
  }
  // Rounds to the nearest frame: 2.1f * 60 falls just under 126, and plain truncation would run
  // only 125 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  engine::GameObject *clean = nullptr, *vent = nullptr, *money = nullptr;
  EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, PoolsAreMadeReadyWhenTheManagerIsCreated) {
  ASSERT_TRUE(clean && vent && money);
  EXPECT_EQ(EffectManager::instance(), manager);
  EXPECT_EQ(ObjectPool::CountPooled(clean), EffectManager::kCleanPoolSize);
  EXPECT_EQ(ObjectPool::CountPooled(vent), EffectManager::kVentPoolSize);
  EXPECT_EQ(ObjectPool::CountPooled(money), EffectManager::kMoneyPoolSize);
}

TEST_F(EffectManagerTest, VentPuffsComeFromThePoolAtTheirPlacesAndGoBackAfterTheirTime) {
  StageEffects::SpawnVentPortalEfx({1.f, 0.f, 2.f}, 2.25f);
  StageEffects::SpawnVentPortalEfx({-4.f, 0.f, 6.f}, 2.25f);
  EXPECT_EQ(ObjectPool::CountSpawned(vent), 2);
  EXPECT_EQ(ObjectPool::CountPooled(vent), 0) << "both ends use the two ready copies, no new ones";
  std::vector<glm::vec3> places;
  // Waiting copies are inactive and are skipped. The checks by index below count on the children
  // being listed in spawn order.
  for (engine::Transform* child : manager->transform().children())
    if (child->gameObject().activeSelf()) places.push_back(child->position());
  ASSERT_EQ(places.size(), 2u) << "under the manager";
  EXPECT_EQ(places[0], glm::vec3(1.f, 0.f, 2.f));
  EXPECT_EQ(places[1], glm::vec3(-4.f, 0.f, 6.f));
  Seconds(2.1f);
  EXPECT_EQ(ObjectPool::CountSpawned(vent), 2);
  // The puffs live 2.25 s: they are still out at 2.1 s and must be back by 2.35 s.
  Seconds(0.25f);
  EXPECT_EQ(ObjectPool::CountSpawned(vent), 0);
  EXPECT_EQ(ObjectPool::CountPooled(vent), 2);
}

TEST_F(EffectManagerTest, APausedGameClockHoldsThePuffs) {
  StageEffects::SpawnCleanPortalEfx({0.f, 0.f, 0.f}, 1.5f);
  world->time().SetTimeScale(0.f);
  // 300 frames pass with no game time, far more than the puff's 1.5 s would need. Once the clock
  // runs, 1.6 s is enough to end it.
  Seconds(5.f);
  EXPECT_EQ(ObjectPool::CountSpawned(clean), 1);
  world->time().SetTimeScale(1.f);
  Seconds(1.6f);
  EXPECT_EQ(ObjectPool::CountSpawned(clean), 0);
}

TEST_F(EffectManagerTest, ANewStageOrTheMenuPutsThePuffsAwayAtOnceAndCancelsTheirTimers) {
  // The plus signs turn both lambdas into plain function pointers, so the list has a single
  // element type.
  for (auto request : {+[] { GameStateManager::Init(); }, +[] { GameStateManager::Idle({}, true); }}) {
    StageEffects::SpawnCleanPortalEfx({0.f, 0.f, 0.f}, 1.5f);
    StageEffects::SpawnVentPortalEfx({0.f, 0.f, 0.f}, 2.25f);
    request();
    Frames(1);
    EXPECT_EQ(ObjectPool::CountSpawned(clean), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(vent), 0);
    // A copy spawned again straight away must not be handed back by the cancelled timer of the one before.
    StageEffects::SpawnCleanPortalEfx({0.f, 0.f, 0.f}, 3.f);
    // The cancelled 1.5 s timer would have fired by now, while the new puff has 3 s. It must still
    // be out at 2 s and gone at 3.1 s.
    Seconds(2.f);
    EXPECT_EQ(ObjectPool::CountSpawned(clean), 1);
    Seconds(1.1f);
    EXPECT_EQ(ObjectPool::CountSpawned(clean), 0);
  }
}

TEST_F(EffectManagerTest, TheMoneyTextRisesRestsAndHandsItselfBack) {
  StageEffects::SpawnMoneyEfx("+12", {3.f, 1.f, -2.f});
  ASSERT_EQ(ObjectPool::CountSpawned(money), 1);
  EfxMoney* efx = nullptr;
  for (engine::Transform* child : manager->transform().children())
    if (child->gameObject().activeSelf() && child->gameObject().GetComponent<EfxMoney>())
      efx = child->gameObject().GetComponent<EfxMoney>();
  ASSERT_TRUE(efx);
  ASSERT_TRUE(efx->txtMoney);
  EXPECT_EQ(efx->txtMoney->text, "+12");
  EXPECT_EQ(efx->transform().localPosition(), glm::vec3(3.f, 0.f, -2.f)) << "starts on the ground under the player";
  // The text climbs from 0 to its height within half a second, is still out at 1.4 s and has gone
  // back by 1.6 s.
  Seconds(0.5f);
  EXPECT_NEAR(efx->transform().localPosition().y, efx->height, 1e-3f);
  Seconds(0.9f);
  EXPECT_EQ(ObjectPool::CountSpawned(money), 1) << "rests at its height";
  Seconds(0.2f);
  EXPECT_EQ(ObjectPool::CountSpawned(money), 0);
  EXPECT_EQ(ObjectPool::CountPooled(money), EffectManager::kMoneyPoolSize);
}

}  // namespace
