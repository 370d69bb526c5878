// The crewmate's view on the floor: a fan as far as its view area reaches, cut at the walls, shown from first blood
// until it dies or leaves, following the area's size, warm while the crewmate is alarmed; built again only when the
// crewmate moves or its reach changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/GameContent.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/scene/Handle.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/CrewmateController.h"
#include "npc/FearFiniteState.h"
#include "npc/InteractRadaEnemy.h"
#include "support/WorldTest.h"
#include "world/live/ViewCone.h"
#include "world/stagemap/StageLayers.h"

namespace {

// Places one authored crewmate beside a wall and measures the mesh that its ViewCone builds.
// FirstBlood posts the event that makes the fan appear and runs the frame that builds it, so tests
// call it before reading the mesh. AreaReach gives the distance the view area covers and
// ReachToward the distance the fan covers in one direction; comparing the two shows where the wall
// cuts the view. Later tests change the range, position, alarm or life of the crewmate and step
// frames, since the cone reacts during the frame update.
class ViewConeTest : public WorldTest {
 protected:
  ViewConeTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    // A wall across +x, its near face 1.5 units from the crewmate.
    engine::GameObject& wall = Make("Wall");
    wall.SetLayer(world->layers().NameToLayer(StageLayers::kWall));
    wall.transform().SetPosition({2.f, 1.f, 0.f});
    // Centred on x = 2 and 1 wide, the box begins at x = 1.5; its 20 units along z make it wider
    // than the view as seen from the crewmate.
    wall.AddComponent<engine::BoxCollider>().size = {1.f, 2.f, 20.f};
    engine::GameObject* templ = engine::TemplateLibrary::Of(*world).Find("Crewmate_Blue");
    EXPECT_NE(templ, nullptr);
    // A constructor cannot use ASSERT, so it returns with the pointers still null, and each test
    // begins by asserting them.
    if (!templ) return;
    npc = world->Instantiate(*templ).GetComponent<CrewmateController>();
    npc->Init({0.f, 0.f, 0.f});
    view = npc->gameObject().GetComponentInChildren<InteractRadaEnemy>();
    coneObject = engine::ModelBuilder::FindPart(npc->gameObject(), "Cone");
    Frames(1);
  }
  void FirstBlood() {
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood, EventParam());
    Frames(1);
  }
  ViewCone& Cone() { return *coneObject->GetComponent<ViewCone>(); }
  float AreaReach() const {
    // The radius is in local units; the world scale turns it into a distance on the floor.
    return view->gameObject().GetComponent<engine::SphereCollider>()->radius * view->transform().lossyScale().x;
  }
  // The rim point of the fan nearest to a world direction, as a distance from the crewmate's feet.
  float ReachToward(glm::vec3 direction) {
    const auto& vertices = Cone().mesh().vertices();
    const glm::vec3 feet = npc->transform().position();
    // A cosine is never below -1, so starting at -2 makes the first rim point count whatever its
    // direction.
    float best = -2.f, reach = 0.f;
    // Vertex 0 is the centre of the fan. It lies above the feet and has no direction on the floor
    // to normalise.
    for (size_t i = 1; i < vertices.size(); ++i) {
      glm::vec3 p = coneObject->transform().TransformPoint(vertices[i].position) - feet;
      // Dropping the height keeps the fan's lift above the floor out of the measured length.
      p.y = 0.f;
      // Between unit vectors the largest dot product means the smallest angle, so the direction
      // passed in must have length 1.
      const float along = glm::dot(glm::normalize(p), direction);
      if (along > best) best = along, reach = glm::length(p);
    }
    return reach;
  }

  CrewmateController* npc = nullptr;
  InteractRadaEnemy* view = nullptr;
  engine::GameObject* coneObject = nullptr;
};

TEST_F(ViewConeTest, TheFanReachesAsFarAsTheViewAreaAndStopsAtTheWall) {
  ASSERT_TRUE(npc && view && coneObject);
  EXPECT_FALSE(coneObject->activeInHierarchy()) << "hidden until the first blood";
  FirstBlood();
  ASSERT_TRUE(coneObject->activeInHierarchy());
  const float reach = AreaReach();
  // The view has to reach well past 1.5, or the wall would cut nothing and the check toward +x
  // would be empty.
  ASSERT_GT(reach, 2.f);
  EXPECT_NEAR(Cone().builtRange(), reach, 1e-3f);
  EXPECT_NEAR(ReachToward({-1.f, 0.f, 0.f}), reach, 0.01f);
  EXPECT_NEAR(ReachToward({0.f, 0.f, 1.f}), reach, 0.01f);
  EXPECT_NEAR(ReachToward({1.f, 0.f, 0.f}), 1.5f, 0.01f) << "cut at the wall's face";
  // On the floor, every triangle facing up (seen from the game's camera above).
  const auto& vertices = Cone().mesh().vertices();
  const auto& indices = Cone().mesh().indices();
  // One triangle for each ray, three indices apiece.
  ASSERT_EQ(indices.size(), static_cast<size_t>(Cone().rays) * 3);
  for (size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 a = coneObject->transform().TransformPoint(vertices[indices[i]].position);
    const glm::vec3 b = coneObject->transform().TransformPoint(vertices[indices[i + 1]].position);
    const glm::vec3 c = coneObject->transform().TransformPoint(vertices[indices[i + 2]].position);
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << i / 3;
    EXPECT_NEAR(a.y, Cone().floorLift, 1e-4f);
  }
}

TEST_F(ViewConeTest, TheFanFollowsTheAreasSizeAndIsBuiltAgainOnlyWhenSomethingChanged) {
  ASSERT_TRUE(npc && view && coneObject);
  FirstBlood();
  const std::uint64_t builds = Cone().buildCount();
  Frames(20);
  EXPECT_EQ(Cone().buildCount(), builds) << "standing still, nothing to cast";
  view->SetViewRangeScale(0.f, 0.f);  // the lights are off: the crewmate sees nothing
  Frames(1);
  EXPECT_EQ(Cone().mesh().triangleCount(), 0);
  view->SetViewRangeScale(0.4f, 0.f);
  Frames(1);
  EXPECT_NEAR(Cone().builtRange(), AreaReach(), 1e-3f);
  // At this scale the reach may end before the wall, so the nearer of the two limits is expected.
  EXPECT_NEAR(ReachToward({1.f, 0.f, 0.f}), std::min(AreaReach(), 1.5f), 0.01f);
  npc->transform().SetPosition({-1.f, 0.f, 0.f});
  Frames(1);
  // The shrink to zero, the growth to 0.4 and the move each need a build of their own, which makes
  // at least three more than before.
  EXPECT_GT(Cone().buildCount(), builds + 2);
  // From x = -1 the face at x = 1.5 is 2.5 units away.
  EXPECT_NEAR(ReachToward({1.f, 0.f, 0.f}), std::min(AreaReach(), 2.5f), 0.01f) << "the wall is farther now";
}

TEST_F(ViewConeTest, TheFanTurnsWarmWhileTheCrewmateIsAlarmedAndCalmsAgain) {
  ASSERT_TRUE(npc && view && coneObject);
  FirstBlood();
  auto* renderer = coneObject->GetComponent<engine::MeshRenderer>();
  EXPECT_LT(renderer->color.a, Cone().calmColor.a) << "fading in";
  Frames(30);
  EXPECT_EQ(renderer->color, Cone().calmColor);
  struct Case {
    const char* what;
    std::function<void()> alarm, calm;
  };
  // The cases share one crewmate, so each has to undo its own alarm before the next begins.
  const Case cases[] = {
      {"reported a sighting", [&] { view->scanned = true; }, [&] { view->scanned = false; }},
      {"frightened", [&] { npc->fsm.ChangeState(std::make_shared<FearFiniteState>(*npc, npc->fsm)); },
       [&] { npc->fsm.Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.alarm();
    Frames(1);
    // The alert flag turns within one frame, while the colour takes longer to blend.
    EXPECT_TRUE(Cone().alert());
    Frames(30);
    // Compared exactly: the blend must arrive at the target colour, not merely come close to it.
    EXPECT_EQ(renderer->color, Cone().alertColor);
    c.calm();
    Frames(30);
    EXPECT_FALSE(Cone().alert());
    EXPECT_EQ(renderer->color, Cone().calmColor);
  }
}

TEST_F(ViewConeTest, TheFanIsGoneWhenTheCrewmateDiesOrIsEjected) {
  ASSERT_TRUE(npc && view && coneObject);
  FirstBlood();
  npc->DoHit(AttackType::Knife);
  Frames(1);
  EXPECT_FALSE(coneObject->activeInHierarchy());
  // The event is posted again to show that it cannot bring back the fan of a dead crewmate.
  FirstBlood();
  EXPECT_FALSE(coneObject->activeInHierarchy()) << "a body shows no view";

  // Init makes the same crewmate usable again, so the next first blood shows its fan once more.
  npc->Init({0.f, 0.f, 0.f});
  Frames(1);
  FirstBlood();
  ASSERT_TRUE(coneObject->activeInHierarchy());
  // A handle can be tested after its object is destroyed, where the raw pointer would dangle.
  const engine::Handle<engine::GameObject> cone = coneObject->handle();
  npc->DoEjected();  // back to the pool; this crewmate came from none, so it is destroyed
  Frames(1);
  EXPECT_TRUE(!cone || !cone->activeInHierarchy());
}

}  // namespace
