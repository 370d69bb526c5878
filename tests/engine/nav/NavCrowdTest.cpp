/*
 * Runs NavCrowd over small generated navigation meshes and checks where agents end up, how they
 * move and whether runs repeat exactly. A test builds a mesh, adds agents and places them on it,
 * sets destinations, then steps the crowd at 60 updates per second until arrival or a frame limit.
 * Placement has to come before the destination, since an agent on no mesh refuses one. The cases
 * range from a large seeded crowd to single agents braking, stopping, resuming or heading for
 * places they cannot reach.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestMaps.h"

namespace {

using engine::NavAgentParams;
using engine::NavCrowd;
using engine::NavMeshBuilder;
using engine::NavMeshData;

constexpr float kCrowdDt = 1.f / 60.f;

// Takes the map by value, so setting the agent radius leaves the caller's copy alone. The radius
// keeps agent centres that far from walls, and should match the radius of the agents placed on the
// mesh.
std::shared_ptr<const NavMeshData> Build(navtest::TestMap map, float radius) {
  map.input.settings.agentRadius = radius;
  return std::make_shared<const NavMeshData>(NavMeshBuilder().Build(map.input));
}

// Adds an agent and puts it on the mesh at once, ready for a destination. The point is in ground
// coordinates: its y is world z.
int AddAt(NavCrowd& crowd, const std::shared_ptr<const NavMeshData>& mesh, glm::dvec2 at, NavAgentParams params = {}) {
  const int id = crowd.Add(params);
  crowd.Place(id, mesh, {at, mesh->Locate(at)});
  return id;
}

// Distance on the ground plane; height is ignored.
double Ground(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct CrowdRun {
  // Stays -1 when the frame limit runs out first, which callers test with a greater-than-zero
  // check.
  int frames = -1;  // until every agent arrived
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> destinations;
};

// Sends count agents between random points and steps until all have arrived or maxFrames pass.
// Mesh, generator and crowd are rebuilt on each call from fixed seeds, so two calls with the same
// count start from identical conditions and any difference in the results comes from the
// simulation.
CrowdRun SendCrowd(int count, int maxFrames) {
  const auto mesh = Build(navtest::ObstacleField(4, 60.f, 50), 0.5f);
  navtest::Rng rng(99);
  NavCrowd crowd;
  CrowdRun run;
  for (int i = 0; i < count; ++i) {
    const engine::NavPoint start = navtest::RandomPoint(*mesh, rng), goal = navtest::RandomPoint(*mesh, rng);
    const int id = crowd.Add({});
    crowd.Place(id, mesh, start);
    const glm::vec3 dest(static_cast<float>(goal.p.x), 0.f, static_cast<float>(goal.p.y));
    EXPECT_TRUE(crowd.SetDestination(id, dest));
    run.destinations.push_back(dest);
  }
  for (int frame = 1; frame <= maxFrames; ++frame) {
    crowd.Update(kCrowdDt);
    bool all = true;
    // Loop indices serve as agent ids, which relies on a new crowd handing out 0, 1, 2 and so on.
    // The scan ends at the first agent still walking.
    for (int i = 0; i < count && all; ++i) all = crowd.arrived(i);
    if (all) {
      run.frames = frame;
      break;
    }
  }
  for (int i = 0; i < count; ++i) run.positions.push_back(crowd.position(i));
  return run;
}

// The crowd of a busy stage, twice. Unoptimised builds step every agent many times slower, so they send a smaller
// crowd over the same field: the same paths, meetings and arrivals, in a few seconds instead of tens.
#ifdef NDEBUG
constexpr int kCrowdSize = 200;
#else
constexpr int kCrowdSize = 60;
#endif

TEST(NavCrowd, ACrowdAllArrivesTheSameWayEveryRun) {
  const CrowdRun first = SendCrowd(kCrowdSize, 60 * 90);
  ASSERT_GT(first.frames, 0) << "not every agent arrived within 90 s";
  for (size_t i = 0; i < first.positions.size(); ++i)
    EXPECT_LE(Ground(first.positions[i], first.destinations[i]), 0.5) << "agent " << i;
  const CrowdRun second = SendCrowd(kCrowdSize, 60 * 90);
  EXPECT_EQ(second.frames, first.frames);
  ASSERT_EQ(second.positions.size(), first.positions.size());
  // Compares bytes rather than using a tolerance: even a last-bit rounding difference between runs
  // counts as a failure.
  EXPECT_EQ(std::memcmp(second.positions.data(), first.positions.data(), first.positions.size() * sizeof(glm::vec3)), 0)
      << "positions differ between runs";
}

// A corridor wide enough for two: agents walking at each other pass without touching.
TEST(NavCrowd, AgentsMeetingHeadOnPassEachOther) {
  navtest::TestMap map;
  map.input.AddFloor(0.f, 0.f, 20.f, 3.f, 0.f);
  // Centres keep 0.4 from each wall, leaving a strip 2.2 wide, more than the 0.8 two agents need
  // side by side.
  const auto mesh = Build(map, 0.4f);
  NavCrowd crowd;
  NavAgentParams params;
  params.radius = 0.4f;
  const int a = AddAt(crowd, mesh, {2.0, 1.5}, params), b = AddAt(crowd, mesh, {18.0, 1.5}, params);
  crowd.SetDestination(a, {18.f, 0.f, 1.5f});
  crowd.SetDestination(b, {2.f, 0.f, 1.5f});
  double closest = 1e9;
  int frames = 0;
  for (; frames < 600 && !(crowd.arrived(a) && crowd.arrived(b)); ++frames) {
    crowd.Update(kCrowdDt);
    closest = std::min(closest, Ground(crowd.position(a), crowd.position(b)));
  }
  EXPECT_TRUE(crowd.arrived(a) && crowd.arrived(b));
  // Two radii of 0.4 touch at 0.8; the factor allows 5 % overlap, so the closest approach may be
  // no less than 0.76.
  EXPECT_GE(closest, 0.8 * 0.95) << "they walked into each other";
}

// A corridor only one agent wide: they cannot pass politely, but neither is left stuck.
TEST(NavCrowd, NoAgentStaysStuckInANarrowCorridor) {
  navtest::TestMap map;
  map.input.AddFloor(0.f, 0.f, 20.f, 1.2f, 0.f);
  // With 0.5 kept clear on both sides of a 1.2 wide floor, centres have a strip only 0.2 wide, too
  // narrow for agents to avoid each other sideways.
  const auto mesh = Build(map, 0.5f);
  NavCrowd crowd;
  const int a = AddAt(crowd, mesh, {1.0, 0.6}), b = AddAt(crowd, mesh, {19.0, 0.6});
  const int c = AddAt(crowd, mesh, {10.0, 0.6});  // standing in the way
  crowd.SetDestination(a, {19.f, 0.f, 0.6f});
  crowd.SetDestination(b, {1.f, 0.f, 0.6f});
  for (int frame = 0; frame < 60 * 30 && !(crowd.arrived(a) && crowd.arrived(b)); ++frame) crowd.Update(kCrowdDt);
  EXPECT_TRUE(crowd.arrived(a));
  EXPECT_TRUE(crowd.arrived(b));
  // Exact equality: the agent without a destination must not shift at all, even though both
  // walkers have to get past it.
  EXPECT_EQ(crowd.position(c), glm::vec3(10.f, 0.f, 0.6f)) << "a standing agent was pushed";
}

// Returns the frame on which one agent arrives, or -1 after 60 s. With everyFrame set, the
// destination is given again before each update, and jitter moves it in x on odd frames only, so
// it flips between two points.
int FramesToArrive(bool everyFrame, float jitter) {
  const auto mesh = Build(navtest::RoomsMap(2), 0.4f);
  NavCrowd crowd;
  const int id = AddAt(crowd, mesh, {2.5, 2.5});
  const glm::vec3 goal(26.5f, 0.f, 16.5f);
  crowd.SetDestination(id, goal);
  for (int frame = 1; frame <= 60 * 60; ++frame) {
    if (everyFrame) crowd.SetDestination(id, goal + glm::vec3((frame % 2) * jitter, 0.f, 0.f));
    crowd.Update(kCrowdDt);
    if (crowd.arrived(id)) return frame;
  }
  return -1;
}

TEST(NavCrowd, SettingTheDestinationEveryFrameDoesNotStall) {
  const int once = FramesToArrive(false, 0.f);
  ASSERT_GT(once, 0);
  // Repeating the same destination must cost nothing, not even one frame.
  EXPECT_EQ(FramesToArrive(true, 0.f), once);
  const int moving = FramesToArrive(true, 0.05f);  // a target that keeps moving a little: re-planned every frame
  ASSERT_GT(moving, 0);
  // A goal flipping by 0.05 may delay arrival by at most 5 frames; losing speed at each new plan
  // would cost far more.
  EXPECT_LE(moving, once + 5);
}

TEST(NavCrowd, StoppingKeepsThePathAndResumingFollowsIt) {
  const auto mesh = Build(navtest::RoomsMap(1), 0.4f);
  NavCrowd crowd;
  const int id = AddAt(crowd, mesh, {2.5, 2.5});
  crowd.SetDestination(id, {26.5f, 0.f, 16.5f});
  // One second of walking, so the agent is stopped under way with part of its path behind it.
  for (int i = 0; i < 60; ++i) crowd.Update(kCrowdDt);
  const glm::vec3 where = crowd.position(id);
  // A copy, so later comparisons are against the path as it was before the stop.
  const std::vector<glm::dvec2> path = crowd.corners(id);
  crowd.SetStopped(id, true);
  // Velocity drops to zero inside SetStopped, before any further update and without braking.
  EXPECT_EQ(crowd.velocity(id), glm::vec3(0.f));
  for (int i = 0; i < 60; ++i) crowd.Update(kCrowdDt);
  EXPECT_EQ(crowd.position(id), where);
  EXPECT_EQ(crowd.velocity(id), glm::vec3(0.f));
  EXPECT_EQ(crowd.corners(id), path);
  crowd.SetStopped(id, false);
  int frames = 0;
  for (; frames < 60 * 30 && !crowd.arrived(id); ++frames) crowd.Update(kCrowdDt);
  EXPECT_TRUE(crowd.arrived(id));
  EXPECT_EQ(crowd.corners(id), path) << "resuming planned again";
}

TEST(NavCrowd, ArrivesBrakingAndWithinTheStoppingDistance) {
  navtest::TestMap map;
  map.input.AddFloor(0.f, 0.f, 30.f, 4.f, 0.f);
  const auto mesh = Build(map, 0.5f);
  NavCrowd crowd;
  NavAgentParams params;
  params.speed = 4.f;
  params.acceleration = 10.f;
  params.stoppingDistance = 0.2f;
  const int id = AddAt(crowd, mesh, {1.0, 2.0}, params);
  crowd.SetDestination(id, {20.f, 0.f, 2.f});
  float top = 0.f, last = 0.f;
  bool braked = false;
  for (int i = 0; i < 600 && !crowd.arrived(id); ++i) {
    crowd.Update(kCrowdDt);
    const float v = std::hypot(crowd.velocity(id).x, crowd.velocity(id).z);
    EXPECT_LE(v, params.speed + 1e-4f);
    if (i == 0) {
      // From rest, one step can add 10 / 60, about 0.167 units per second.
      EXPECT_NEAR(v, params.acceleration * kCrowdDt, 1e-4) << "the first step is limited by the acceleration";
    }
    top = std::max(top, v);
    // The margin keeps rounding noise at constant speed from passing as braking.
    if (v < last - 1e-4f) braked = true;
    last = v;
  }
  ASSERT_TRUE(crowd.arrived(id));
  // The run is long enough to reach full speed: 4 at an acceleration of 10 takes 0.4 s and about
  // 0.8 units, out of 19.
  EXPECT_NEAR(top, params.speed, 1e-3);
  EXPECT_TRUE(braked);
  EXPECT_LE(Ground(crowd.position(id), {20.f, 0.f, 2.f}), params.stoppingDistance + 1e-5);
  EXPECT_EQ(crowd.velocity(id), glm::vec3(0.f));
}

TEST(NavCrowd, AnUnreachableDestinationLeadsToTheNearestReachablePoint) {
  navtest::TestMap map = navtest::FromRows({
      "#########",
      "#...#...#",
      "#...#...#",
      "#########",
  });
  const auto mesh = Build(map, 0.3f);
  NavCrowd crowd;
  const int id = AddAt(crowd, mesh, {1.5, 1.5});
  // Still true although a wall separates the rooms: the request is accepted and the agent goes as
  // near as it can.
  EXPECT_TRUE(crowd.SetDestination(id, {6.5f, 0.f, 2.f}));  // the other room
  for (int i = 0; i < 600 && !crowd.arrived(id); ++i) crowd.Update(kCrowdDt);
  ASSERT_TRUE(crowd.arrived(id));
  // The wall face is at x = 4, so a centre kept 0.3 away gets no further than 3.7.
  EXPECT_NEAR(crowd.position(id).x, 4.0 - 0.3, 0.1 + 1e-4);  // against the wall between the rooms
}

TEST(NavCrowd, AZeroStepMovesNothing) {
  const auto mesh = Build(navtest::RoomsMap(1), 0.4f);
  NavCrowd crowd;
  const int id = AddAt(crowd, mesh, {2.5, 2.5});
  crowd.SetDestination(id, {26.5f, 0.f, 16.5f});
  crowd.Update(0.f);
  // A step of zero length must neither move the agent nor give it speed, although it already has a
  // destination.
  EXPECT_EQ(crowd.position(id), glm::vec3(2.5f, 0.f, 2.5f));
  EXPECT_EQ(crowd.velocity(id), glm::vec3(0.f));
}

TEST(NavCrowd, AnAgentOffEveryMeshDoesNotMove) {
  NavCrowd crowd;
  const int id = crowd.Add({});
  // Without a mesh there is nothing to plan on, so the request is refused; the update that follows
  // must still cope with the unplaced agent.
  EXPECT_FALSE(crowd.SetDestination(id, {1.f, 0.f, 1.f}));
  crowd.Update(kCrowdDt);
  EXPECT_FALSE(crowd.placed(id));
  EXPECT_EQ(crowd.velocity(id), glm::vec3(0.f));
}

}  // namespace
