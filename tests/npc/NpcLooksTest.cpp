// What a player sees of the crew's rules: the work pose of the work type, and the body that falls and lies with the
// mark of the weapon. The crew templates and their animations as the game loads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// Each kind of death leaves its own body: struck down by hand, knife or katana; thrown face down beside its blood by
// a shot; flung back, flattened, in the scorch of a blast. A body used again by the pool takes the new kind's pose.
TEST_F(NpcLooksTest, EachKindOfDeathLeavesABodyInItsOwnPoseWithItsMark) {
  ASSERT_NE(npc, nullptr);
  struct Case {
    AttackType attack;
    const char* pose;
    const char* mark;  // the mark shown with the body, or nullptr
  };
  const Case cases[] = {{AttackType::Normal, "DieNormal", nullptr},
                        {AttackType::Katana, "DieNormal", nullptr},
                        {AttackType::Pistol, "DieGun", "GunMark"},
                        {AttackType::Bazooka, "DieBazooka", "Scorch"},
                        {AttackType::Knife, "DieNormal", nullptr}};
  engine::GameObject* bodies = engine::ModelBuilder::FindPart(npc->gameObject(), "DieGroup");  // the bodies' holder
  ASSERT_NE(bodies, nullptr);
  std::vector<glm::vec3> restingPlaces;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose);
    npc->Init({0.f, 0.f, 0.f});
    Frames(1);
    npc->DoHit(c.attack);
    Frames(90);
    engine::GameObject* body = engine::ModelBuilder::FindPart(*bodies, "Body");
    ASSERT_TRUE(body && body->activeInHierarchy());
    EXPECT_EQ(body->GetComponent<engine::ClipPlayer>()->currentState(), c.pose);
    // Lying down: the figure's up is level with the floor or below it, the visor near the floor.
    engine::Transform& figure = engine::ModelBuilder::FindPart(*body, "Figure")->transform();
    EXPECT_LT((figure.rotation() * glm::vec3(0, 1, 0)).y, 0.2f);
    EXPECT_LT(engine::ModelBuilder::FindPart(*body, "Visor")->transform().position().y, 0.7f);
    for (const char* mark : {"GunMark", "Scorch"})
      EXPECT_EQ(engine::ModelBuilder::FindPart(*bodies, mark)->activeSelf(), c.mark && std::string(c.mark) == mark)
          << mark;
    restingPlaces.push_back(figure.position());
  }
  // A blow, a shot and a blast do not leave the body in one place: the blast throws it farthest.
  EXPECT_GT(glm::length(restingPlaces[2] - restingPlaces[0]), 0.2f);
  EXPECT_GT(glm::length(restingPlaces[3] - restingPlaces[0]), 0.5f);
}

// The gold keeper's body, in its own colours, falls as the crew's do.
TEST_F(NpcLooksTest, AGoldKeepersBodyFallsByTheKindOfItsDeath) {
  engine::GameObject* templ = engine::TemplateLibrary::Of(*world).Find("GoldKeeper");
  ASSERT_NE(templ, nullptr);
  auto* keeper = world->Instantiate(*templ).GetComponent<EnemyController>();
  keeper->Init({4.f, 0.f, 0.f});
  Frames(1);
  keeper->DoHit(AttackType::Bazooka);
  Frames(60);
  engine::GameObject* body =
      engine::ModelBuilder::FindPart(*engine::ModelBuilder::FindPart(keeper->gameObject(), "DieGroup"), "Body");
  ASSERT_TRUE(body && body->activeInHierarchy());
  EXPECT_EQ(body->GetComponent<engine::ClipPlayer>()->currentState(), "DieBazooka");
}

}  // namespace
