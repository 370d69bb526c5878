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

namespace {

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
  const int width = static_cast<int>(std::string(kStage[0]).size());
  in.AddFloor(0.f, 0.f, static_cast<float>(width), static_cast<float>(depth), 0.f);
  for (int k = 0; k < depth; ++k)
    for (int i = 0; i < width;) {
      if (kStage[k][i] != '#') {
        ++i;
        continue;
      }
      int end = i;
      while (end < width && kStage[k][end] == '#') ++end;
      in.AddObstacle({static_cast<float>(i), -0.5f, static_cast<float>(k)},
                     {static_cast<float>(end), 3.f, static_cast<float>(k + 1)});
      i = end;
    }
  in.settings.agentRadius = kRadius;
  return in;
}

struct Rng {
  std::uint64_t s;
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::uint32_t>(s >> 16);
  }
  float Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 100001u) / 100000.f; }
};

engine::NavBuildInput FieldInput() {
  engine::NavBuildInput in;
  in.AddFloor(0.f, 0.f, 60.f, 60.f, 0.f);
  Rng rng{12345};
  for (int i = 0; i < 50; ++i) {
    const float w = rng.Float(1.f, 4.f), d = rng.Float(1.f, 4.f);
    const float x = rng.Float(0.f, 60.f - w), z = rng.Float(0.f, 60.f - d);
    in.AddObstacle({x, 0.f, z}, {x + w, 2.5f, z + d});
  }
  in.settings.agentRadius = kRadius;
  return in;
}

// The reference pipeline, with the settings it is usually run at for a character of this size.
struct Reference {
  std::unique_ptr<dtNavMesh, decltype(&dtFreeNavMesh)> nav{nullptr, &dtFreeNavMesh};
  std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query{nullptr, &dtFreeNavMeshQuery};
};

std::unique_ptr<Reference> BuildReference(const engine::NavBuildInput& input) {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  auto quad = [&](const float(&a)[3], const float(&b)[3], const float(&c)[3], const float(&d)[3], unsigned char area) {
    const int base = static_cast<int>(verts.size() / 3);
    for (const float* v : {a, b, c, d}) verts.insert(verts.end(), {v[0], v[1], v[2]});
    tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    areas.insert(areas.end(), {area, area});
  };
  for (const auto& f : input.floors)
    quad({f.minX, f.y, f.minZ}, {f.maxX, f.y, f.minZ}, {f.maxX, f.y, f.maxZ}, {f.minX, f.y, f.maxZ}, RC_WALKABLE_AREA);
  for (const auto& o : input.obstacles) {
    const float x0 = o.min.x, y0 = o.min.y, z0 = o.min.z, x1 = o.max.x, y1 = o.max.y, z1 = o.max.z;
    quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, RC_NULL_AREA);
    quad({x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, RC_NULL_AREA);
    quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, RC_NULL_AREA);
    quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, RC_NULL_AREA);
    quad({x1, y0, z1}, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, RC_NULL_AREA);
    quad({x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, RC_NULL_AREA);
  }
  rcConfig cfg{};
  cfg.cs = 0.3f;
  cfg.ch = 0.2f;
  cfg.walkableSlopeAngle = 45.f;
  cfg.walkableHeight = static_cast<int>(std::ceil(input.settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(0.4f / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(input.settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> hfOwned(rcAllocHeightfield(), &rcFreeHeightField);
  std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> chfOwned(rcAllocCompactHeightfield(),
                                                                                      &rcFreeCompactHeightfield);
  std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)> csetOwned(rcAllocContourSet(), &rcFreeContourSet);
  std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)> pmeshOwned(rcAllocPolyMesh(), &rcFreePolyMesh);
  std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)> dmeshOwned(rcAllocPolyMeshDetail(),
                                                                                &rcFreePolyMeshDetail);
  rcHeightfield* hf = hfOwned.get();
  rcCompactHeightfield* chf = chfOwned.get();
  rcContourSet* cset = csetOwned.get();
  rcPolyMesh* pmesh = pmeshOwned.get();
  rcPolyMeshDetail* dmesh = dmeshOwned.get();
  rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                       static_cast<int>(tris.size() / 3), *hf, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = input.settings.agentHeight;
  params.walkableRadius = input.settings.agentRadius;
  params.walkableClimb = 0.4f;
  for (int i = 0; i < 3; ++i) {
    params.bmin[i] = pmesh->bmin[i];
    params.bmax[i] = pmesh->bmax[i];
  }
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  auto ref = std::make_unique<Reference>();
  if (dtCreateNavMeshData(&params, &data, &size)) {
    ref->nav.reset(dtAllocNavMesh());
    ref->nav->init(data, size, DT_TILE_FREE_DATA);  // the mesh owns the data from here
    ref->query.reset(dtAllocNavMeshQuery());
    ref->query->init(ref->nav.get(), 2048);
  }
  return ref;
}

void BM_NavBuildStage30x20_Ours(benchmark::State& state) {
  const engine::NavBuildInput input = StageInput();
  engine::NavMeshBuilder builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.Build(input));
}
BENCHMARK(BM_NavBuildStage30x20_Ours)->Unit(benchmark::kMicrosecond);

void BM_NavBuildStage30x20_Reference(benchmark::State& state) {
  const engine::NavBuildInput input = StageInput();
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
  std::vector<engine::NavPoint> ours;
  std::vector<float> points;  // x, y, z per point, on the reference mesh
  std::vector<dtPolyRef> refs;
};

Queries MakeQueries(const engine::NavMeshData& mesh, const Reference& ref) {
  Queries q;
  Rng rng{777};
  dtQueryFilter filter;
  while (q.ours.size() < 2000) {
    const glm::vec3 p(rng.Float(0.f, 60.f), 0.f, rng.Float(0.f, 60.f));
    engine::NavPoint on;
    if (!mesh.Nearest(p, 0.01f, -1, on)) continue;
    const float centre[3] = {p.x, 0.f, p.z}, extents[3] = {0.1f, 1.f, 0.1f};
    dtPolyRef r = 0;
    float nearest[3];
    ref.query->findNearestPoly(centre, extents, &filter, &r, nearest);
    if (!r || std::hypot(nearest[0] - p.x, nearest[2] - p.z) > 0.01f) continue;
    q.ours.push_back(on);
    q.points.insert(q.points.end(), {nearest[0], nearest[1], nearest[2]});
    q.refs.push_back(r);
  }
  return q;
}

void BM_NavPaths1000_Ours(benchmark::State& state) {
  const engine::NavMeshData mesh = engine::NavMeshBuilder().Build(FieldInput());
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
  std::vector<dtPolyRef> corridor(1024);
  std::vector<float> straight(3 * 256);
  for (auto _ : state)
    for (size_t i = 0; i + 1 < q.refs.size(); i += 2) {
      int count = 0, n = 0;
      const float* a = &q.points[3 * i];
      const float* b = &q.points[3 * (i + 1)];
      ref->query->findPath(q.refs[i], q.refs[i + 1], a, b, &filter, corridor.data(), &count, 1024);
      ref->query->findStraightPath(a, b, corridor.data(), count, straight.data(), nullptr, nullptr, &n, 256);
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
      crowd->Place(id, mesh, q.ours[static_cast<size_t>(2 * i)]);
      const glm::dvec2 goal = q.ours[static_cast<size_t>(2 * i + 1)].p;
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
  std::unique_ptr<dtCrowd, decltype(&dtFreeCrowd)> crowd(nullptr, &dtFreeCrowd);
  auto start = [&] {
    crowd.reset(dtAllocCrowd());
    crowd->init(kAgents, kRadius * 1.5f, ref->nav.get());
    dtCrowdAgentParams ap{};
    ap.radius = kRadius;
    ap.height = 2.f;
    ap.maxAcceleration = 8.f;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = kRadius * 12.f;
    ap.pathOptimizationRange = kRadius * 30.f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.obstacleAvoidanceType = 3;
    ap.separationWeight = 2.f;
    for (int i = 0; i < kAgents; ++i) {
      const int idx = crowd->addAgent(&q.points[static_cast<size_t>(3 * 2 * i)], &ap);
      crowd->requestMoveTarget(idx, q.refs[static_cast<size_t>(2 * i + 1)],
                               &q.points[static_cast<size_t>(3 * (2 * i + 1))]);
    }
  };
  int step = 0;
  start();
  for (auto _ : state) {
    crowd->update(1.f / 60.f, nullptr);
    if (++step % kRound == 0) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_NavCrowd50_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
