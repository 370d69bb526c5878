// Physics through the scene: components, the frame loop's fixed steps and the trigger reports.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/util/Random.h"
#include "support/WorldTest.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;

namespace {

// Counts fixed steps (its FixedUpdate runs just before each physics step) and records trigger reports with the step
// they came in, as "Enter other@3".
struct ReportLog {
  int step = 0;
  std::vector<std::string> lines;
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

class StepCounter : public engine::ComponentT<StepCounter> {
 public:
  std::shared_ptr<ReportLog> log;
  void FixedUpdate() override { ++log->step; }
};

class TriggerRecorder : public engine::ComponentT<TriggerRecorder> {
 public:
  std::shared_ptr<ReportLog> log;
  std::string label;
  void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
  void OnTriggerStay(Collider& other) override { Add("Stay", other); }
  void OnTriggerExit(Collider& other) override { Add("Exit", other); }

 private:
  void Add(const char* what, Collider& other) {
    log->lines.push_back(label + what + " " + other.gameObject().name() + "@" + std::to_string(log->step));
  }
};

class PhysicsWorldTest : public WorldTest {
 protected:
  PhysicsWorldTest() {
    Make("clock").AddComponent<StepCounter>().log = reports;
    floor = &Make("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>().size = {100, 1, 100};
  }

  GameObject& Area(const char* name, glm::vec3 at, glm::vec3 size, bool record = true) {
    GameObject& go = Make(name);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    if (record) Record(go, "");
    return go;
  }
  TriggerRecorder& Record(GameObject& go, std::string label) {
    auto& r = go.AddComponent<TriggerRecorder>();
    r.log = reports;
    r.label = std::move(label);
    return r;
  }
  // An upright character: dynamic body, rotation locked, capsule standing on its origin.
  GameObject& Character(const char* name, glm::vec3 feet) {
    GameObject& go = Make(name);
    go.transform().SetPosition(feet);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    return go;
  }
  // Runs frames until `n` more fixed steps have happened (a 1/60 s frame holds zero or one 0.02 s step).
  void Steps(int n = 1) {
    int target = reports->step + n;
    while (reports->step < target) Frames(1);
  }
  // Sets the velocity as a controller does each frame (keeping the vertical part), then runs a frame.
  void Steer(GameObject& go, glm::vec3 horizontal, int frames) {
    auto* rb = go.GetComponent<Rigidbody>();
    for (int i = 0; i < frames; ++i) {
      rb->SetVelocity({horizontal.x, rb->velocity().y, horizontal.z});
      Frames(1);
    }
  }

  std::shared_ptr<ReportLog> reports = std::make_shared<ReportLog>();
  GameObject* floor = nullptr;
};

TEST_F(PhysicsWorldTest, WalkingThroughATriggerGivesOneEnterAStayEveryStepInsideAndOneExit) {
  Area("area", {5, 1, 0}, {2, 2, 2});
  GameObject& walker = Character("walker", {0, 0, 0});
  Record(walker, "walker:");
  Steer(walker, {5, 0, 0}, 150);  // 2.5 s at 5 units/s: through the area and out

  ASSERT_EQ(reports->Count("Enter"), 1);
  ASSERT_EQ(reports->Count("Exit"), 1);
  int enterStep = -1, exitStep = -1;
  std::vector<int> stays;
  for (const auto& line : reports->lines) {
    int step = std::stoi(line.substr(line.find('@') + 1));
    if (line.rfind("Enter walker", 0) == 0) enterStep = step;
    if (line.rfind("Exit walker", 0) == 0) exitStep = step;
    if (line.rfind("Stay walker", 0) == 0) stays.push_back(step);
  }
  // The capsule (radius 0.4) overlaps the area from x = 3.6 to x = 6.4: 2.8 units, 28 steps of 0.1.
  ASSERT_GT(exitStep, enterStep);
  EXPECT_NEAR(exitStep - enterStep, 28, 1);
  ASSERT_EQ(static_cast<int>(stays.size()), exitStep - enterStep);
  for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enterStep + static_cast<int>(i));
  // The body's side hears the same pair.
  EXPECT_EQ(reports->Count("walker:Enter area"), 1);
  EXPECT_EQ(reports->Count("walker:Exit area"), 1);
  EXPECT_EQ(reports->Count("walker:Stay area"), static_cast<int>(stays.size()));
}

TEST_F(PhysicsWorldTest, PairsNeedABodySkipPartsOfOneBodyAndTriggerTriggerPairsCount) {
  Area("static area", {0, 1, 0}, {4, 2, 4});
  Area("static inner", {0, 1, 0}, {1, 1, 1}, false);  // static meets static: nothing
  GameObject& npc = Make("npc");
  npc.AddComponent<Rigidbody>().SetIsKinematic(true);
  npc.AddComponent<CapsuleCollider>().center = {0, 1, 0};
  GameObject& view = Make("view", &npc);  // a trigger child of the same body as the capsule
  auto& viewSphere = view.AddComponent<SphereCollider>();
  viewSphere.isTrigger = true;
  viewSphere.radius = 3.f;
  Record(view, "view:");
  Steps(2);
  EXPECT_EQ(reports->Count("view:Enter npc"), 0) << "parts of one body never pair";
  EXPECT_EQ(reports->Count("view:Enter static area"), 1) << "trigger-trigger pairs count";
  EXPECT_EQ(reports->Count("Enter npc"), 1);
  EXPECT_EQ(reports->Count("Enter view"), 1);
  EXPECT_EQ(reports->Count("Enter static inner"), 0);
  EXPECT_EQ(reports->Count("view:Enter floor"), 1) << "the floor is a static solid in a body's trigger";
}

TEST_F(PhysicsWorldTest, WallBlocksARayOnItsLayerAndAMaskWithoutItSeesThrough) {
  const int wallLayer = world->layers().Define("Wall");
  const int bodyLayer = world->layers().Define("Die");
  GameObject& wall = Make("wall");
  wall.SetLayer(wallLayer);
  wall.transform().SetPosition({0, 1, 5});
  wall.AddComponent<BoxCollider>().size = {4, 2, 0.2f};
  GameObject& target = Make("body");
  target.SetTag("Enemy");
  target.SetLayer(bodyLayer);
  target.transform().SetPosition({0, 1, 10});
  auto& capsule = target.AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;       // rays hit triggers too
  GameObject& eye = Make("eye");  // the ray starts inside the looker's own area, which it passes through
  eye.SetLayer(bodyLayer);
  eye.transform().SetPosition({0, 1, 0});
  eye.AddComponent<SphereCollider>().radius = 1.f;
  Steps(1);  // fields set after AddComponent are read at the next step

  engine::RaycastHit hit;
  const glm::vec3 from(0, 1, 0), along(0, 0, 1);
  ASSERT_TRUE(Physics::Raycast(from, along, 100.f, (1u << wallLayer) | (1u << bodyLayer), hit));
  EXPECT_EQ(hit.gameObject, &wall);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-4f);

  ASSERT_TRUE(Physics::Raycast(from, along * 3.f, 100.f, 1u << bodyLayer, hit));
  EXPECT_EQ(hit.collider, &capsule);
  EXPECT_TRUE(hit.gameObject->CompareTag("Enemy"));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

  EXPECT_FALSE(Physics::Raycast(from, along, 9.f, 1u << bodyLayer)) << "out of reach";
  EXPECT_FALSE(Physics::Raycast(from, along, 100.f, 0u)) << "empty mask";
  EXPECT_FALSE(Physics::Raycast(from, glm::vec3(0.f), 100.f, Physics::kAllLayers)) << "no direction";
  // The eye sphere holds the origin (and is on a masked layer), yet never blocks its own view.
  ASSERT_TRUE(Physics::Raycast(from, along, 100.f, 1u << bodyLayer, hit));
  EXPECT_EQ(hit.gameObject, &target);
  // Moving the wall onto another layer lets the ray through at once.
  wall.SetLayer(0);
  ASSERT_TRUE(Physics::Raycast(from, along, 100.f, (1u << wallLayer) | (1u << bodyLayer), hit));
  EXPECT_EQ(hit.gameObject, &target);
}

TEST_F(PhysicsWorldTest, ChangingLayerInsideATriggerIsSeenOrIgnoredFromTheNextStep) {
  const int enemy = world->layers().Define("Enemy");
  const int die = world->layers().Define("Die");
  const int view = world->layers().Define("View");
  Physics::IgnoreLayerCollision(view, enemy);  // a view area sees bodies, not living NPCs
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, view));
  GameObject& area = Area("view area", {0, 1, 0}, {4, 2, 4});
  area.SetLayer(view);
  GameObject& npc = Character("npc", {0, 0, 0});
  npc.GetComponent<Rigidbody>()->SetIsKinematic(true);
  npc.SetLayer(enemy);
  Steps(5);
  EXPECT_TRUE(reports->lines.empty()) << "a living NPC is not seen";

  npc.SetLayer(die);  // killed inside the area
  int stepAtChange = reports->step;
  Steps(1);
  ASSERT_GE(reports->Count("Enter npc"), 1);
  EXPECT_EQ(reports->lines.front(), "Enter npc@" + std::to_string(stepAtChange + 1));

  npc.SetLayer(enemy);  // back to life: the pair ends at the next step
  stepAtChange = reports->step;
  Steps(1);
  EXPECT_EQ(reports->lines.back(), "Exit npc@" + std::to_string(stepAtChange + 1));
}

TEST_F(PhysicsWorldTest, CharacterPushedIntoAWallForTenSecondsNeverEndsUpInsideIt) {
  GameObject& wall = Make("wall");
  wall.transform().SetPosition({3, 1, 0});
  wall.AddComponent<BoxCollider>().size = {0.2f, 2, 60};
  GameObject& player = Character("player", {0, 0, 0});
  for (int frame = 0; frame < 600; ++frame) {
    Steer(player, {10, 0, 0}, 1);
    // Capsule radius 0.4 against the wall face at x = 2.9.
    ASSERT_LE(player.transform().position().x, 2.5f + 0.01f) << "frame " << frame;
  }
  EXPECT_NEAR(player.transform().position().x, 2.5f, 0.01f);
  EXPECT_NEAR(player.transform().position().y, 0.f, 0.01f);
  // Slanted, it slides along the wall instead of sticking.
  float zBefore = player.transform().position().z;
  Steer(player, glm::normalize(glm::vec3(1, 0, 1)) * 10.f, 60);
  EXPECT_GT(player.transform().position().z - zBefore, 6.f);
  EXPECT_LE(player.transform().position().x, 2.51f);
}

// A gold piece as spawned from the pool: a solid box and a pickup sphere, a one-shot extra downward push, then its
// initial velocity set in the same frame; it must keep the push, land, bounce a little and settle.
TEST_F(PhysicsWorldTest, GoldPieceLandsBouncesALittleAndRestsOnTheFloor) {
  GameObject& gold = Make("gold");
  gold.transform().SetPosition({0, 1.5f, 0});
  gold.transform().SetLocalEulerAngles({100, 250, 40});
  gold.transform().SetLocalScale(glm::vec3(1.f));
  auto& rb = gold.AddComponent<Rigidbody>();
  auto& box = gold.AddComponent<BoxCollider>();
  box.size = glm::vec3(0.3f);
  box.friction = 0.6f;
  box.bounciness = 0.4f;
  auto& pickup = gold.AddComponent<SphereCollider>();
  pickup.isTrigger = true;
  rb.AddForce({0, -9.81f * 2.f, 0}, engine::ForceMode::Acceleration);
  rb.SetVelocity({2, 7, -1});

  Steps(1);  // the first step: v = (2, 7, -1) + (extra push + gravity) × 0.02
  EXPECT_NEAR(rb.velocity().y, 7.f - 9.81f * 3.f * 0.02f, 1e-4f);
  Steps(1);  // the push was for one step only
  EXPECT_NEAR(rb.velocity().y, 7.f - 9.81f * 4.f * 0.02f, 1e-4f);

  float peak = 0.f, lowest = 10.f;
  int bounces = 0;
  float previousVy = rb.velocity().y;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    float y = gold.transform().position().y;
    lowest = std::min(lowest, y);
    if (previousVy < 0.f && rb.velocity().y > 0.f) ++bounces;
    if (bounces > 0) peak = std::max(peak, y);
    previousVy = rb.velocity().y;
  }
  EXPECT_GE(bounces, 1);
  EXPECT_LT(peak, 1.f) << "only a little";
  EXPECT_GT(lowest, 0.f) << "never through the floor";
  glm::vec3 rest = gold.transform().position();
  EXPECT_EQ(rb.velocity(), glm::vec3(0.f));
  Frames(30);
  EXPECT_EQ(gold.transform().position(), rest);
}

TEST_F(PhysicsWorldTest, ScaleZeroTriggerOverlapsNothingUntilScaledBack) {
  GameObject& area = Area("area", {0, 1, 0}, {4, 2, 4});
  area.transform().SetLocalScale(glm::vec3(0.f));  // lights off: the view shrinks to nothing
  area.SetLayer(world->layers().Define("View"));
  Character("player", {0, 0, 0});
  Steps(5);
  EXPECT_TRUE(reports->lines.empty());
  EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 100.f, 1u << area.layer())) << "nor is it hit by rays";
  area.transform().SetLocalScale(glm::vec3(1.f));
  Steps(1);
  EXPECT_EQ(reports->Count("Enter player"), 1);
  EXPECT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 100.f, 1u << area.layer()));
  area.transform().SetLocalScale(glm::vec3(0.f));
  Steps(1);
  EXPECT_EQ(reports->Count("Exit player"), 1);
}

// Disabling, deactivating or destroying a collider that overlaps an area ends the pair at once with an exit to both
// sides; turning it back on gives a new enter on the next step.
TEST_F(PhysicsWorldTest, ColliderLeavingTheSimulationInsideAnAreaReportsExitToBothSides) {
  GameObject& area = Area("area", {0, 1, 0}, {4, 2, 4});
  (void)area;
  GameObject& player = Character("player", {0, 0, 0});
  Record(player, "player:");
  Steps(1);
  ASSERT_EQ(reports->Count("Enter player"), 1);

  auto* capsule = player.GetComponent<CapsuleCollider>();
  capsule->SetEnabled(false);
  EXPECT_EQ(reports->Count("Exit player"), 1) << "at once";
  EXPECT_EQ(reports->Count("player:Exit area"), 1);
  Steps(2);
  EXPECT_EQ(reports->Count("Exit player"), 1) << "only once";
  capsule->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(reports->Count("Enter player"), 2);

  player.SetActive(false);  // pooled: its own components hear the exit too
  EXPECT_EQ(reports->Count("Exit player"), 2);
  EXPECT_EQ(reports->Count("player:Exit area"), 2);
  player.SetActive(true);
  Steps(1);
  EXPECT_EQ(reports->Count("Enter player"), 3);

  world->Destroy(player);
  Frames(1);  // destroyed at the end of the frame: the area hears it leave
  EXPECT_EQ(reports->Count("Exit player"), 3);
  Frames(2);
  EXPECT_EQ(reports->Count("Exit player"), 3);
}

// A report handler that switches colliders off (a gold piece picked up turns off its own colliders) must not get
// reports for pairs it ended, nor an exit for a pair whose enter it never saw.
class PickUp : public engine::ComponentT<PickUp> {
 public:
  int enters = 0, exits = 0, stays = 0;
  void OnTriggerEnter(Collider&) override {
    ++enters;
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(PhysicsWorldTest, HandlerThatTurnsCollidersOffMidReportSeesAConsistentSequence) {
  GameObject& player = Character("player", {0, 0, 0});
  player.GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& gold = Make("gold");
  gold.transform().SetPosition({0, 1, 0});
  gold.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& near = gold.AddComponent<SphereCollider>();
  near.isTrigger = true;
  auto& far = gold.AddComponent<SphereCollider>();
  far.isTrigger = true;
  far.radius = 2.f;
  auto& pick = gold.AddComponent<PickUp>();
  Steps(3);
  // Both spheres entered in the same step; the first enter switched both off, so the second pair's enter and both
  // stays are dropped, and only the announced pair ends with an exit.
  EXPECT_EQ(pick.enters, 1);
  EXPECT_EQ(pick.stays, 0);
  EXPECT_EQ(pick.exits, 1);
}

TEST_F(PhysicsWorldTest, ExceptionInAHandlerIsLoggedAndOtherReportsStillArrive) {
  class Throws : public engine::ComponentT<Throws> {
   public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  GameObject& area = Area("area", {0, 1, 0}, {4, 2, 4});
  area.AddComponent<Throws>();
  Character("player", {0, 0, 0});
  log.Expect(engine::LogLevel::Error, "[OnTriggerEnter] area: boom");
  Steps(1);
  EXPECT_EQ(reports->Count("Enter player"), 1);
}

// Runs the scene twice, each in a world of its own.
using PhysicsWorldDeterminismTest = LogCheckedTest;

TEST_F(PhysicsWorldDeterminismTest, SameSceneAndInputsGiveBitIdenticalPositions) {
  auto run = [] {
    engine::World world;
    auto& floor = world.CreateGameObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {60, 1, 60};
    std::vector<GameObject*> movers;
    for (int i = 0; i < 20; ++i) {
      auto& go = world.CreateGameObject("m");
      go.transform().SetPosition({float(i % 5) * 1.2f, 0.f, float(i / 5) * 1.2f});
      go.AddComponent<Rigidbody>();
      auto& c = go.AddComponent<CapsuleCollider>();
      c.radius = 0.4f;
      c.height = 1.8f;
      c.center = {0, 0.9f, 0};
      movers.push_back(&go);
    }
    for (int frame = 0; frame < 300; ++frame) {
      for (size_t i = 0; i < movers.size(); ++i) {
        auto* rb = movers[i]->GetComponent<Rigidbody>();
        float a = world.random().Range(0.f, 6.2831f);
        rb->SetVelocity({std::cos(a) * 9.f, rb->velocity().y, std::sin(a) * 9.f});
      }
      world.Frame(1.f / 60.f);
    }
    std::vector<glm::vec3> out;
    for (auto* go : movers) out.push_back(go->transform().position());
    return out;
  };
  std::vector<glm::vec3> a = run(), b = run();
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)), 0);
}

}  // namespace
