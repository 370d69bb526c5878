/*
 * Stands a crewmate from the authored content on a work point and checks that its body child, not
 * its root, swings to the yaw of the matching spot. One crewmate passes through idling, working,
 * standing again, and working until the props object is switched off. Each phase starts from the
 * pose the one before it left, so their order matters.
 */
#include "app/WorkPropFacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/CrewmateController.h"
#include "npc/EnemyStandingFiniteState.h"
#include "npc/WorkingFiniteState.h"
#include "support/WorldTest.h"

namespace {

class WorkPropFacingTest : public WorldTest {
 protected:
  WorkPropFacingTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
  }
  // Degrees about the vertical axis measured from +Z: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
  // The range is -180 to 180, which is why the spot below uses -100 and not 260.
  static float Yaw(glm::vec3 ahead) { return glm::degrees(std::atan2(ahead.x, ahead.z)); }

  static constexpr glm::vec3 kWorkPoint{2.f, 0.f, 3.f};
};

// The body turns the short way to the prop while the crewmate works there and back when it leaves; the character's
// own facing, which its sight follows, never moves. Elsewhere, or not working, nothing turns.
TEST_F(WorkPropFacingTest, AWorkingCrewmatesBodyTurnsToThePropAndBackWhileItsSightStaysPut) {
  const engine::GameObject* crewTemplate = engine::TemplateLibrary::Of(*world).Find("Crewmate_Green");
  ASSERT_NE(crewTemplate, nullptr);
  auto* npc = world->Instantiate(*crewTemplate).GetComponent<CrewmateController>();
  npc->Init(kWorkPoint);
  engine::Transform* body = nullptr;
  for (engine::Transform* child : npc->transform().children())
    if (child->gameObject().name() == WorkPropFacing::kBodyObject) body = child;
  ASSERT_NE(body, nullptr);
  auto& facing = Make("Props").AddComponent<WorkPropFacing>();
  // The first spot is a decoy: picking by list order instead of by position would turn the body to
  // 45.
  facing.spots = {{{-6.f, 0.f, -6.f}, 45.f}, {kWorkPoint, -100.f}};
  npc->transform().SetEulerAngles({0.f, 30.f, 0.f});
  const float sightYaw = Yaw(npc->transform().forward());

  Frames(30);
  EXPECT_NEAR(Yaw(body->forward()), sightYaw, 0.01f) << "standing about is no work";

  npc->fsm.ChangeState(std::make_shared<WorkingFiniteState>(*npc, npc->fsm, 30.f, WorkType::CODE));
  Frames(60);
  EXPECT_NEAR(Yaw(body->forward()), -100.f, 0.5f);
  EXPECT_NEAR(Yaw(npc->transform().forward()), sightYaw, 0.01f);

  npc->fsm.ChangeState(std::make_shared<EnemyStandingFiniteState>(*npc, npc->fsm, kWorkPoint));
  Frames(60);
  EXPECT_NEAR(Yaw(body->forward()), sightYaw, 0.5f);

  // A stage put away mid-work leaves no crewmate turned.
  npc->fsm.ChangeState(std::make_shared<WorkingFiniteState>(*npc, npc->fsm, 30.f, WorkType::CODE));
  Frames(10);
  // Proves the body has really turned away, since otherwise the last check would pass without
  // anything being restored. No frame runs after SetActive, so the body has to be back as soon as
  // that call returns.
  ASSERT_GT(std::fabs(Yaw(body->forward()) - sightYaw), 5.f);
  facing.gameObject().SetActive(false);
  EXPECT_NEAR(Yaw(body->forward()), sightYaw, 0.01f);
}

}  // namespace
