// Navigation against the reference library, side by side on the same stages: building the mesh (a 30 x 20 stage of
// rooms and corridors as the stage maps make them, and a 60 x 60 field with 50 boxes), 1,000 path queries, and one
// update of 50 agents crossing the field. Compare each _Ours with its _Reference twin.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavPathFinder.h"
#include "yardsticks/nav/DetourOracle.h"

namespace {

// Feeds the same geometry to the engine's navigation code and to Recast and Detour, and times each
// on the same work. StageInput and FieldInput describe the ground and obstacles, and each side
// builds its own mesh from that description. For paths and crowds, MakeQueries picks points that
// lie on both meshes, so the two sides answer the same questions in the same order. Fixed seeds
// make the field and the points repeat from run to run, and meshes and queries are prepared before
// the timed loops that use them.
constexpr float kRadius = 0.4f;

// A stage as a map author draws it: 1-unit cells, '#' walls 3 units tall on a floor box.
// clang-format off
const char* const kStage[] = {
    "##############################",
    "#......#..........#..........#",
    "#......#..........#..........#",
    "#......#....##....#....#.....#",
    "#.................#....#.....#",
    "#......#..........#..........#",
    "#......#####..#####..........#",
    "#......#..........####..######",
    "#..........................#.#",
    "#......#..........####.......#",
    "####.###..........#..#..######",
    "#......#..........#..#.......#",
    "#......#...####...#..........#",
    "#......#...####...#..........#",
    "#.................#..........#",
    "#......#..........#######.####",
    "#......#.....................#",
    "#......#..........#..........#",
    "#......#..........#..........#",
    "##############################",
};
// clang-format on

engine::NavBuildInput StageInput() {
  engine::NavBuildInput in;
  const int depth = static_cast<int>(sizeof(kStage) / sizeof(kStage[0]));
  // The first row sets the width for all, so every row must be as long as the first.
  const int width = static_cast<int>(std::string(kStage[0]).size());
  in.AddFloor(0.f, 0.f, static_cast<float>(width), static_cast<float>(depth), 0.f);
  for (int k = 0; k < depth; ++k)
    for (int i = 0; i < width;) {
      if (kStage[k][i] != '#') {
        ++i;
        continue;
      }
      // Joins a run of walls in one row into a single box. In row 3 the pair at columns 12 and 13
      // becomes one box from x 12 to 14 and z 3 to 4, not two boxes that touch.
      int end = i;
      while (end < width && kStage[k][end] == '#') ++end;
      // The box starts below the floor plane at 0, so wall and floor cross instead of merely
      // touching.
      in.AddObstacle({static_cast<float>(i), -0.5f, static_cast<float>(k)},
                     {static_cast<float>(end), 3.f, static_cast<float>(k + 1)});
      i = end;
    }
  in.settings.agentRadius = kRadius;
  return in;
}

// A xorshift generator: small, and identical on every platform, unlike the standard library's
// distributions. The state must not start at zero, because shifts and xors of zero give zero
// forever.
struct Rng {
  std::uint64_t s;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::uint32_t>(s >> 16);
  }
  // The remainder runs from 0 to 100000, so both ends of the range can come out.
  float Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 100001u) / 100000.f; }
};

engine::NavBuildInput FieldInput() {
  engine::NavBuildInput in;
  in.AddFloor(0.f, 0.f, 60.f, 60.f, 0.f);
  Rng rng{12345};
  for (int i = 0; i < 50; ++i) {
    const float w = rng.Float(1.f, 4.f), d = rng.Float(1.f, 4.f);
    // The size is drawn first and taken off the range, so a box never leaves the field: with a
    // width of 3, x reaches at most 57 and the far side 60. Boxes may overlap each other. Changing
    // the order of the draws changes the whole field.
    const float x = rng.Float(0.f, 60.f - w), z = rng.Float(0.f, 60.f - d);
    in.AddObstacle({x, 0.f, z}, {x + w, 2.5f, z + d});
  }
  in.settings.agentRadius = kRadius;
  return in;
}

// The reference pipeline, with the settings it is usually run at for a character of this size.
using Reference = navtest::DetourOracle;

std::unique_ptr<Reference> BuildReference(const engine::NavBuildInput& input) {
  navtest::ReferenceSettings settings;
  settings.cellSize = 0.3f;
  settings.cellHeight = 0.2f;
  settings.climb = 0.4f;
  settings.queryNodes = 2048;
  return std::make_unique<Reference>(input, settings);
}

void BM_NavBuildStage30x20_Ours(benchmark::State& state) {
  const engine::NavBuildInput input = StageInput();
  // One builder serves all iterations, so anything it keeps between builds is reused.
  engine::NavMeshBuilder builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.Build(input));
}
BENCHMARK(BM_NavBuildStage30x20_Ours)->Unit(benchmark::kMicrosecond);

void BM_NavBuildStage30x20_Reference(benchmark::State& state) {
  const engine::NavBuildInput input = StageInput();
  // Each iteration makes and frees a whole reference object, and both fall inside the timing.
  for (auto _ : state) benchmark::DoNotOptimize(BuildReference(input));
}
BENCHMARK(BM_NavBuildStage30x20_Reference)->Unit(benchmark::kMicrosecond);

void BM_NavBuildField60x60_Ours(benchmark::State& state) {
  const engine::NavBuildInput input = FieldInput();
  engine::NavMeshBuilder builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.Build(input));
}
BENCHMARK(BM_NavBuildField60x60_Ours)->Unit(benchmark::kMicrosecond);

void BM_NavBuildField60x60_Reference(benchmark::State& state) {
  const engine::NavBuildInput input = FieldInput();
  for (auto _ : state) benchmark::DoNotOptimize(BuildReference(input));
}
BENCHMARK(BM_NavBuildField60x60_Reference)->Unit(benchmark::kMicrosecond);

// 1,000 start and goal pairs on the field, placed on both meshes beforehand.
struct Queries {
  // The three lists run in step: point i is ours[i], refs[i] and the floats from points[3 * i].
  // Even entries are starts and the odd entry after each is its goal.
  std::vector<engine::NavPoint> ours;
  std::vector<float> points;  // x, y, z per point, on the reference mesh
  std::vector<dtPolyRef> refs;
};

// Draws random points and keeps those that both meshes accept. A point inside an obstacle, or in
// the margin where the meshes differ, is drawn again.
Queries MakeQueries(const engine::NavMeshData& mesh, const Reference& ref) {
  Queries q;
  Rng rng{777};
  dtQueryFilter filter;
  // 2,000 points make 1,000 pairs. The loop ends only by filling up, so the two meshes must share
  // a fair amount of ground.
  while (q.ours.size() < 2000) {
    const glm::vec3 p(rng.Float(0.f, 60.f), 0.f, rng.Float(0.f, 60.f));
    engine::NavPoint on;
    if (!mesh.Nearest(p, 0.01f, -1, on)) continue;
    // The search box is narrow sideways but a full unit up and down, since the reference mesh
    // rounds heights to its cells and need not lie exactly at 0.
    const float centre[3] = {p.x, 0.f, p.z}, extents[3] = {0.1f, 1.f, 0.1f};
    dtPolyRef r = 0;
    float nearest[3];
    ref.query()->findNearestPoly(centre, extents, &filter, &r, nearest);
    // A zero reference means no polygon was found. The search can also return a polygon up to 0.1
    // to the side, so a nearest point 0.05 away is found but rejected here; otherwise the two
    // sides would start from different places.
    if (!r || std::hypot(nearest[0] - p.x, nearest[2] - p.z) > 0.01f) continue;
    q.ours.push_back(on);
    q.points.insert(q.points.end(), {nearest[0], nearest[1], nearest[2]});
    q.refs.push_back(r);
  }
  return q;
}

void BM_NavPaths1000_Ours(benchmark::State& state) {
  const engine::NavMeshData mesh = engine::NavMeshBuilder().Build(FieldInput());
  // The reference is needed here as well, though it is not timed, because the points must lie on
  // both meshes.
  const auto ref = BuildReference(FieldInput());
  const Queries q = MakeQueries(mesh, *ref);
  engine::NavPathFinder finder;
  std::vector<glm::dvec2> corners;
  for (auto _ : state)
    for (size_t i = 0; i + 1 < q.ours.size(); i += 2) {
      finder.FindPath(mesh, q.ours[i].p, q.ours[i].poly, q.ours[i + 1].p, q.ours[i + 1].poly, corners);
      benchmark::DoNotOptimize(corners.data());
    }
}
BENCHMARK(BM_NavPaths1000_Ours)->Unit(benchmark::kMillisecond);

void BM_NavPaths1000_Reference(benchmark::State& state) {
  const engine::NavMeshData mesh = engine::NavMeshBuilder().Build(FieldInput());
  const auto ref = BuildReference(FieldInput());
  const Queries q = MakeQueries(mesh, *ref);
  dtQueryFilter filter;
  // The buffer sizes match the limits of 1024 polygons and 256 corners passed to the two calls
  // below. Raise a limit and its buffer together, or Detour writes past the end.
  std::vector<dtPolyRef> corridor(1024);
  std::vector<float> straight(3 * 256);
  for (auto _ : state)
    for (size_t i = 0; i + 1 < q.refs.size(); i += 2) {
      int count = 0, n = 0;
      // Three floats per point: for i = 4 the start begins at float 12 and the goal at 15.
      const float* a = &q.points[3 * i];
      const float* b = &q.points[3 * (i + 1)];
      // Detour works in two stages, first the polygons to cross and then the corners of the
      // shortest line through them. Both are timed, since FindPath on the other side yields
      // corners in one call.
      ref->query()->findPath(q.refs[i], q.refs[i + 1], a, b, &filter, corridor.data(), &count, 1024);
      ref->query()->findStraightPath(a, b, corridor.data(), count, straight.data(), nullptr, nullptr, &n, 256);
      benchmark::DoNotOptimize(straight.data());
    }
}
BENCHMARK(BM_NavPaths1000_Reference)->Unit(benchmark::kMillisecond);

// 50 agents sent across the field to far destinations; every 300 steps (5 s) the crowd starts over, untimed, so the
// timed steps are of agents walking, meeting and avoiding each other.
constexpr int kAgents = 50;
constexpr int kRound = 300;

void BM_NavCrowd50_Ours(benchmark::State& state) {
  auto mesh = std::make_shared<const engine::NavMeshData>(engine::NavMeshBuilder().Build(FieldInput()));
  const auto ref = BuildReference(FieldInput());
  const Queries q = MakeQueries(*mesh, *ref);
  std::unique_ptr<engine::NavCrowd> crowd;
  auto start = [&] {
    crowd = std::make_unique<engine::NavCrowd>();
    engine::NavAgentParams params;
    params.radius = kRadius;
    for (int i = 0; i < kAgents; ++i) {
      const int id = crowd->Add(params);
      // Agent i starts at point 2i and heads for point 2i + 1, the same pairs the reference crowd
      // uses.
      crowd->Place(id, mesh, q.ours[static_cast<size_t>(2 * i)]);
      const glm::dvec2 goal = q.ours[static_cast<size_t>(2 * i + 1)].p;
      // The mesh works in the ground plane, so the second coordinate of the goal is the world's z.
      crowd->SetDestination(id, {static_cast<float>(goal.x), 0.f, static_cast<float>(goal.y)});
    }
  };
  int step = 0;
  start();
  for (auto _ : state) {
    crowd->Update(1.f / 60.f);
    if (++step % kRound == 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_NavCrowd50_Ours)->Unit(benchmark::kMicrosecond);

void BM_NavCrowd50_Reference(benchmark::State& state) {
  const engine::NavMeshData mesh = engine::NavMeshBuilder().Build(FieldInput());
  const auto ref = BuildReference(FieldInput());
  const Queries q = MakeQueries(mesh, *ref);
  // Detour allocates the crowd with its own allocator, so it must be released by dtFreeCrowd and
  // not by delete. It stays null until start runs.
  std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(nullptr, &dtFreeCrowd);
  auto start = [&] {
    crowd.reset(dtAllocCrowd());
    // The second argument is the largest agent radius the crowd will be asked to handle, here 0.6,
    // and must not be less than that of any agent. The crowd keeps using the reference's mesh, so
    // ref is declared before it and outlives it.
    crowd->init(kAgents, kRadius * 1.5f, ref->nav());
    dtCrowdAgentParams ap{};
    ap.radius = kRadius;
    ap.height = 2.f;
    ap.maxAcceleration = 8.f;
    ap.maxSpeed = 3.5f;
    // Ranges scale with the radius: at 0.4 an agent looks 4.8 units around for neighbours and 12
    // units ahead to shorten its path.
    ap.collisionQueryRange = kRadius * 12.f;
    ap.pathOptimizationRange = kRadius * 30.f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.obstacleAvoidanceType = 3;
    ap.separationWeight = 2.f;
    for (int i = 0; i < kAgents; ++i) {
      // Six floats separate one agent's start from the next: agent 2 starts at float 12, and its
      // goal begins at float 15.
      const int idx = crowd->addAgent(&q.points[static_cast<size_t>(3 * 2 * i)], &ap);
      crowd->requestMoveTarget(idx, q.refs[static_cast<size_t>(2 * i + 1)],
                               &q.points[static_cast<size_t>(3 * (2 * i + 1))]);
    }
  };
  int step = 0;
  start();
  for (auto _ : state) {
    crowd->update(1.f / 60.f, nullptr);
    // The untimed start before the loop covers the first 300 steps; after that each multiple of
    // 300 rebuilds the crowd with the clock stopped.
    if (++step % kRound == 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_NavCrowd50_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
