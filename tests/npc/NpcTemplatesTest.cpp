/*
 * Loads the authored content and checks the NPC templates on live instances, so wiring that is
 * only made on waking or in Init is covered too. The fixture loads the content and keeps its
 * report; the test then walks the library, spawns the NPC templates, inspects their parts and
 * finally shoots each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/InteractRadaFlee.h"
#include "npc/InteractRadaPlayer.h"
#include "npc/NpcLayers.h"
#include "support/WorldTest.h"

namespace {

class NpcTemplatesTest : public WorldTest {
 protected:
  NpcTemplatesTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    report = LoadAuthoredContent(*world);
  }
  engine::GameObject& Spawn(const char* name) {
    engine::GameObject* templ = engine::TemplateLibrary::Of(*world).Find(name);
    EXPECT_NE(templ, nullptr) << name;
    return world->Instantiate(*templ);
  }
  int Layer(const char* name) const { return world->layers().NameToLayer(name); }
  ContentReport report;
};

// Each NPC template carries what the rules rely on: the body on "Enemy" tagged "Enemy", a base speed, body objects,
// and the areas on their layers (the view reaching bodies, the reach and flee areas the impostor only).
TEST_F(NpcTemplatesTest, NpcTemplatesAreCompleteAndDistinct) {
  EXPECT_TRUE(report.problems.empty());
  int crewmates = 0;
  std::vector<int> ids;
  for (engine::GameObject* templ : engine::TemplateLibrary::Of(*world).All()) {
    const bool keeper = templ->GetComponent<GoldKeeperController>() != nullptr;
    // The library holds other templates as well; only those with a crewmate or keeper controller
    // are examined.
    if (!templ->GetComponent<CrewmateController>() && !keeper) continue;
    SCOPED_TRACE(templ->name());
    engine::GameObject& npc = world->Instantiate(*templ);
    auto* controller = npc.GetComponent<EnemyController>();
    controller->Init({0.f, 0.f, 0.f});
    crewmates += !keeper;
    ids.push_back(controller->id);
    EXPECT_GT(controller->id, 0);
    EXPECT_EQ(npc.tag(), "Enemy");
    EXPECT_EQ(npc.layer(), Layer(EnemyController::ENEMY_LAYER));
    EXPECT_NE(npc.GetComponent<engine::Collider>(), nullptr);
    ASSERT_NE(controller->agent.get(), nullptr);
    EXPECT_GT(controller->agentSpeed, 0.f);
    EXPECT_LT(controller->agent->stoppingDistance, 0.5f);
    EXPECT_TRUE(controller->dieGroup && controller->dieObjNormal && controller->dieObjGun && controller->dieObjBazooka);
    EXPECT_NE(controller->rend.get(), nullptr);
    auto* view = npc.GetComponentInChildren<InteractRadaEnemy>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject().layer(), Layer(NpcLayers::kViewArea));
    // The view area must point to the controller of its own instance, not to that of the template
    // or another copy.
    EXPECT_EQ(view->controller.get(), controller);
    EXPECT_EQ(view->ignoreScan, keeper) << "gold keepers never report";
    auto* reach = npc.GetComponentInChildren<InteractRadaPlayer>();
    ASSERT_NE(reach, nullptr);
    EXPECT_EQ(reach->gameObject().layer(), Layer(NpcLayers::kReachArea));
    auto* flee = npc.GetComponentInChildren<InteractRadaFlee>();
    // Works both ways: a keeper must have a flee area and a crewmate must not.
    EXPECT_EQ(flee != nullptr, keeper);
    // Comes last because death moves the NPC from the enemy layer to the dead one, which would
    // spoil the layer check above. The pistol body shows that the template's body objects are
    // wired to the rule.
    controller->DoHit(AttackType::Pistol);
    EXPECT_EQ(npc.layer(), Layer(EnemyController::DIE_LAYER));
    EXPECT_TRUE(controller->dieObjGun->activeSelf());
  }
  EXPECT_GE(crewmates, 3);
  // adjacent_find compares neighbours only, so equal ids must first be brought together: 3, 1, 3
  // becomes 1, 3, 3 and the pair is found.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are distinct";
}

}  // namespace
