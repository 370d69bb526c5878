// What a player sees of the crew's rules: the work pose of the work type, and the body that falls and lies with the
// mark of the weapon. The crew templates and their animations as the game loads them.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/CrewmateController.h"
#include "npc/WorkingFiniteState.h"
#include "support/WorldTest.h"

namespace {

class NpcLooksTest : public WorldTest {
 protected:
  NpcLooksTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::GameObject* templ = engine::TemplateLibrary::Of(*world).Find("Crewmate_Green");
    EXPECT_NE(templ, nullptr);
    if (!templ) return;
    npc = world->Instantiate(*templ).GetComponent<CrewmateController>();
    npc->Init({0.f, 0.f, 0.f});
    Frames(1);
  }
  engine::ClipPlayer& PlayerOf(const char* object) {
    return *engine::ModelBuilder::FindPart(npc->gameObject(), object)->GetComponent<engine::ClipPlayer>();
  }

  CrewmateController* npc = nullptr;
};

TEST_F(NpcLooksTest, AWorkingCrewmateTakesThePoseOfItsWorkType) {
  ASSERT_NE(npc, nullptr);
  for (auto [type, pose] : {std::pair{WorkType::TEA, "WorkTea"}, std::pair{WorkType::CODE, "WorkCode"}}) {
    npc->fsm.ChangeState(std::make_shared<WorkingFiniteState>(*npc, npc->fsm, 5.f, type));
    Frames(2);
    EXPECT_EQ(npc->anim->GetFloat("WorkType"), static_cast<float>(static_cast<int>(type)));
    EXPECT_EQ(PlayerOf("Model").currentState(), pose);
  }
  npc->fsm.CurrentState()->Exit();
  Frames(1);
  EXPECT_EQ(PlayerOf("Model").currentState(), "Locomotion");
}

TEST_F(NpcLooksTest, AShotCrewmateFallsAndLiesBesideItsBloodPool) {
  ASSERT_NE(npc, nullptr);
  npc->DoHit(AttackType::Pistol);
  Frames(90);
  engine::GameObject* bodies = engine::ModelBuilder::FindPart(npc->gameObject(), "DieGroup");  // the bodies' holder
  ASSERT_NE(bodies, nullptr);
  engine::GameObject* body = engine::ModelBuilder::FindPart(*bodies, "Body");
  ASSERT_TRUE(body && body->activeInHierarchy());
  EXPECT_EQ(body->GetComponent<engine::ClipPlayer>()->currentState(), "Fall");
  // Lying on its back: the bodies's up now points backwards, its top near the floor.
  engine::Transform& lying = engine::ModelBuilder::FindPart(*body, "Figure")->transform();
  EXPECT_LT((lying.rotation() * glm::vec3(0, 1, 0)).y, 0.2f);
  EXPECT_LT(engine::ModelBuilder::FindPart(*body, "Visor")->transform().position().y, 0.7f);
  EXPECT_EQ(PlayerOf("GunMark").currentState(), "Spread");
  EXPECT_FALSE(engine::ModelBuilder::FindPart(*bodies, "Scorch")->activeSelf()) << "no scorch for a shot";
}

}  // namespace
