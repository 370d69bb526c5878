/*
 * Checks that an agent walks over a navigation mesh to its destination, round walls and other
 * agents, and copes with being stopped, disabled, moved, warped or copied. The fixture builds a
 * room split by a wall, so the way from start to goal is a detour through the door. Tests spawn
 * agents there, set a destination, step the world with Frames and read back position and velocity.
 * The mesh has to be built before an agent is spawned, because tests expect the agent to be on it
 * before any frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestStage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "support/WorldTest.h"

namespace {

using engine::NavMeshAgent;

// Leaves out y, so a difference in height never counts against arrival.
float GroundDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Calls SetDestination from its Update every frame, as the walking states do.
class NavWalker : public engine::ComponentT<NavWalker> {
 public:
  glm::vec3 goal{0.f};
  void Update() override { gameObject().GetComponent<NavMeshAgent>()->SetDestination(goal); }
};

// googletest constructs a new fixture for each test, so a test may destroy agents or rebuild the
// mesh without affecting the next one.
class NavMeshAgentTest : public WorldTest {
 protected:
  // A room 20 x 10 with a wall across it (door at the top), agents 0.5 in radius.
  NavMeshAgentTest() {
    rows = navtest::RoomRows(20, 10);
    // Fills column 10 in rows 1 to 6, a wall over x 10..11 and z 1..7. Rows 7 and 8 stay open as
    // the door; with 0.5 of clearance on both sides, agents can use z 7.5..8.5 of it.
    for (int k = 1; k < 7; ++k) rows[static_cast<size_t>(k)][10] = '#';
    surface = &navtest::MakeStage(*world, navtest::Pointers(rows));
    surface->BuildNavMesh();
  }
  // The position is set before the component is added, so the agent looks for the mesh at its own
  // place and not where Make put the object.
  NavMeshAgent& Spawn(const char* name, glm::vec3 at) {
    engine::GameObject& go = Make(name);
    go.transform().SetPosition(at);
    return go.AddComponent<NavMeshAgent>();
  }
  // The caller sets the destination first. Distance is tested after each frame, so the result is
  // at least 1, and a timeout gives -1; comparing with 0 therefore tells the two apart.
  int WalkUntilArrived(NavMeshAgent& agent, glm::vec3 to, int limit = 60 * 30) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (GroundDistance(agent.transform().position(), to) <= 0.5f) return frame;
    }
    return -1;
  }

  std::vector<std::string> rows;
  engine::NavMeshSurface* surface = nullptr;
  const glm::vec3 start{3.f, 0.f, 3.f}, goal{16.f, 0.f, 3.f};  // either side of the wall
};

TEST_F(NavMeshAgentTest, WalksRoundTheWallFacingWhereItGoes) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_EQ(agent.destination(), goal);
  bool facedMovement = false;
  int frames = 0;
  for (; frames < 60 * 20 && GroundDistance(agent.transform().position(), goal) > 0.5f; ++frames) {
    Frames(1);
    const glm::vec3 v = agent.velocity(), f = agent.transform().forward();
    // The dot product divided by the ground speed is the cosine of the angle between heading and
    // movement; above 0.99 means within about 8 degrees. The speed test comes first and keeps a
    // standing agent from dividing by zero.
    if (std::hypot(v.x, v.z) > 1.f && (v.x * f.x + v.z * f.z) / std::hypot(v.x, v.z) > 0.99f) facedMovement = true;
  }
  EXPECT_LE(GroundDistance(agent.transform().position(), goal), 0.5f);
  EXPECT_TRUE(facedMovement);
  // Round the wall's end (its clearance corners at (9.5, 7.5) and (11.5, 7.5)): a path of about 16.3 units at 3.5
  // units per second, and no more than a little slower than that.
  const float shortest = std::hypot(6.5f, 4.5f) + 2.f + std::hypot(4.5f, 4.5f);
  // The path is 7.91 + 2 + 6.36 = 16.27 units, or 278.9 frames at 60 per second, so 274 to 305
  // frames pass.
  EXPECT_GT(frames, static_cast<int>(shortest / 3.5f * 60.f) - 5);
  EXPECT_LT(frames, static_cast<int>(shortest / 3.5f * 60.f * 1.1f));
  EXPECT_FLOAT_EQ(agent.transform().position().y, 0.f);
}

TEST_F(NavMeshAgentTest, SettingTheDestinationEveryFrameArrivesAsSoonAsSettingItOnce) {
  NavMeshAgent& once = Spawn("Once", start);
  once.SetDestination(goal);
  const int framesOnce = WalkUntilArrived(once, goal);
  ASSERT_GT(framesOnce, 0);
  // Destroyed objects last until the end of the frame, so one frame has to run before the second
  // agent starts, or the first would still be around.
  world->Destroy(once.gameObject());
  Frames(1);
  NavMeshAgent& every = Spawn("Every", start);
  every.gameObject().AddComponent<NavWalker>().goal = goal;
  const int framesEvery = WalkUntilArrived(every, goal);
  ASSERT_GT(framesEvery, 0);
  // One frame of difference is allowed because the walker sets its first destination inside a
  // frame, while the other agent had one before its first frame.
  EXPECT_LE(std::abs(framesEvery - framesOnce), 1);
}

TEST_F(NavMeshAgentTest, StoppedItHoldsStillAndResumedItWalksOn) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(60);
  agent.isStopped = true;
  // The position is recorded only after a frame with the flag set, so the exact comparison below
  // covers standing still and not the moment of stopping.
  Frames(1);
  const glm::vec3 held = agent.transform().position();
  Frames(60);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.f));
  agent.isStopped = false;
  EXPECT_GT(WalkUntilArrived(agent, goal), 0);
}

TEST_F(NavMeshAgentTest, ReEnabledAfterAMoveItSnapsOntoTheMesh) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(10);
  // Disabling takes the agent off the mesh and drops its destination; the 30 frames further down
  // would otherwise show it walking on to the goal.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  // Into the wall's clearance (the mesh keeps 0.5 from the wall at x = 10): the agent lands beside it.
  agent.transform().SetPosition({9.7f, 0.f, 4.f});
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().x, 9.5f, 1e-5f);
  EXPECT_NEAR(agent.transform().position().z, 4.f, 1e-5f);
  Frames(30);
  EXPECT_NEAR(agent.transform().position().x, 9.5f, 1e-5f) << "enabling starts without a destination";
  // Same when the whole object is switched off and on, as the object pool does.
  agent.gameObject().SetActive(false);
  // Starts 0.3 above the floor, so the snap has to correct the height as well.
  agent.transform().SetPosition({5.f, 0.3f, 5.f});
  agent.gameObject().SetActive(true);
  EXPECT_EQ(agent.transform().position(), glm::vec3(5.f, 0.f, 5.f));
}

TEST_F(NavMeshAgentTest, MovedByOthersWhileEnabledItCarriesOnFromThere) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(20);
  agent.transform().SetPosition({14.f, 0.f, 5.f});  // beyond the wall now
  // From (14, 5) the goal is 2.8 units away, under a second of walking. An agent that went back to
  // its old place would need over four seconds and miss the limit of three.
  EXPECT_GT(WalkUntilArrived(agent, goal, 60 * 3), 0);
}

TEST_F(NavMeshAgentTest, WarpKeepsTheDestination) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(5);
  EXPECT_FALSE(agent.Warp({50.f, 0.f, 50.f}));  // nowhere near a mesh: nothing happens
  ASSERT_TRUE(agent.Warp({13.f, 0.f, 3.f}));
  EXPECT_EQ(agent.transform().position(), glm::vec3(13.f, 0.f, 3.f));
  EXPECT_EQ(agent.velocity(), glm::vec3(0.f));
  EXPECT_GT(WalkUntilArrived(agent, goal, 60 * 3), 0);
}

TEST_F(NavMeshAgentTest, RebuildingTheStageKeepsItsAgentsWalking) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(30);
  surface->BuildNavMesh();
  // Asked before any frame runs, so the rebuild itself must have put the agent on the new mesh.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_GT(WalkUntilArrived(agent, goal), 0);
}

TEST_F(NavMeshAgentTest, NothingMovesWhileTheGameClockStands) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination(goal);
  Frames(10);
  world->time().SetTimeScale(0.f);
  Frames(2);
  const glm::vec3 held = agent.transform().position();
  Frames(30);
  EXPECT_EQ(agent.transform().position(), held);
  world->time().SetTimeScale(1.f);
  EXPECT_GT(WalkUntilArrived(agent, goal), 0);
}

TEST_F(NavMeshAgentTest, CrewmatesDoNotWalkThroughEachOther) {
  NavMeshAgent& a = Spawn("A", {3.f, 0.f, 3.f});
  // B starts 0.3 to the side, so the two meet almost, but not exactly, head on.
  NavMeshAgent& b = Spawn("B", {8.f, 0.f, 3.3f});
  a.SetDestination({8.f, 0.f, 3.f});
  b.SetDestination({3.f, 0.f, 3.f});
  float closest = 100.f;
  for (int i = 0; i < 60 * 6; ++i) {
    Frames(1);
    closest = std::min(closest, GroundDistance(a.transform().position(), b.transform().position()));
  }
  EXPECT_LE(GroundDistance(a.transform().position(), {8.f, 0.f, 3.f}), 0.5f);
  EXPECT_LE(GroundDistance(b.transform().position(), {3.f, 0.f, 3.f}), 0.5f);
  // Two radii of 0.5 touch at a distance of 1; the check accepts an overlap of up to 0.1.
  EXPECT_GT(closest, 0.9f);
}

TEST_F(NavMeshAgentTest, SpeedChangesApplyAtOnce) {
  NavMeshAgent& agent = Spawn("Crewmate", start);
  agent.SetDestination({8.f, 0.f, 3.f});
  // At 3.5 units per second, 40 frames cover at most 2.33 of the 5 units, so the agent is still at
  // full speed when measured.
  Frames(40);
  EXPECT_NEAR(std::hypot(agent.velocity().x, agent.velocity().z), 3.5f, 1e-3f);
  agent.speed = 1.75f;
  Frames(1);
  EXPECT_NEAR(std::hypot(agent.velocity().x, agent.velocity().z), 1.75f, 1e-3f);
}

TEST_F(NavMeshAgentTest, AnAgentFarFromEveryMeshSaysSoOnce) {
  log.Expect(engine::LogLevel::Warning,
             "[Nav] agent 'Lost' is not on a navigation mesh (none within 2 units); it stays where it is");
  NavMeshAgent& agent = Spawn("Lost", {60.f, 0.f, 60.f});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(goal));
  Frames(3);
  EXPECT_EQ(agent.transform().position(), glm::vec3(60.f, 0.f, 60.f));
  // Spawning, a refused destination and three frames together leave just the one expected line.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NavMeshAgentTest, CopiesCarryTheSettingsAndWalkOnTheirOwn) {
  engine::RegisterEngineComponents();
  engine::GameObject& templ = Make("Template");
  // Switched off before the agent is added, so the template never joins the mesh, as the check on
  // the original below confirms.
  templ.SetActive(false);
  NavMeshAgent& original = templ.AddComponent<NavMeshAgent>();
  std::vector<std::string> errors;
  engine::ComponentRegistry::Instance().LoadFields(
      "NavMeshAgent", original, nlohmann::json::parse(R"({"speed": 2.5, "stoppingDistance": 0.3, "radius": 0.4})"),
      errors);
  EXPECT_TRUE(errors.empty());
  templ.transform().SetPosition(start);
  engine::GameObject& copy = world->Instantiate(templ);
  copy.SetActive(true);
  NavMeshAgent* agent = copy.GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 2.5f);
  EXPECT_FLOAT_EQ(agent->radius, 0.4f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(original.isOnNavMesh());
  agent->SetDestination({8.f, 0.f, 3.f});
  Frames(60);
  EXPECT_NEAR(std::hypot(agent->velocity().x, agent->velocity().z), 2.5f, 1e-3f);
}

}  // namespace
