/*
 * The constructor does all the building: it turns floors and obstacles into one triangle list,
 * runs Recast's voxel pipeline over it, packs the result into a single Detour tile and opens a
 * query on that tile. A failed stage skips the later ones and ok() gives the outcome, so check it
 * before any search. Locate() then snaps a ground point to a polygon, and that polygon and snapped
 * point are what PathLength() takes for each end.
 */
#pragma once
// The reference navigation library built from the same NavBuildInput as our mesh: the floor as two walkable
// triangles, every obstacle as a solid box, the standard single-mesh build, and path queries through its query
// object. For the oracle tests and the yardstick benchmarks (it is never linked into the game).
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavBuildInput.h"

namespace navtest {

// How finely the reference voxelises the input. The defaults are the oracle's: fine enough that the reference's own
// rounding stays well under the 2% the tests allow. Benchmarks use the settings it usually runs at.
struct ReferenceSettings {
  // Stays the first member: the constructor taking a bare cell size fills this struct by position.
  float cellSize = 0.05f;
  float cellHeight = 0.1f;
  float climb = -1.f;  // negative: the input's maxClimb
  // Upper limit on the nodes one search can hold; a search that runs out before the goal ends in a
  // partial path, which PathLength() reports as -1.
  int queryNodes = 4096;
};

class DetourOracle {
 public:
  explicit DetourOracle(const engine::NavBuildInput& input, float cellSize)
      : DetourOracle(input, ReferenceSettings{cellSize}) {}
  explicit DetourOracle(const engine::NavBuildInput& input, const ReferenceSettings& settings = {}) {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // Appends four corners, two triangles and two area ids, so areas keeps one entry per triangle.
    // The second quad starts with 12 floats stored, so base is 4 and its indices are 4, 6, 5 and
    // 4, 7, 6.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, unsigned char area) {
      const int base = static_cast<int>(verts.size() / 3);
      for (glm::vec3 v : {a, b, c, d}) verts.insert(verts.end(), {v.x, v.y, v.z});
      tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});  // upward facing
      areas.insert(areas.end(), {area, area});
    };
    for (const auto& f : input.floors)
      quad({f.minX, f.y, f.minZ}, {f.maxX, f.y, f.minZ}, {f.maxX, f.y, f.maxZ}, {f.minX, f.y, f.maxZ},
           RC_WALKABLE_AREA);
    // Box faces carry the null area, so an obstacle's top is not floor in its own right. Corners 0
    // to 3 are the bottom ring, 4 to 7 the top ring in the same order.
    for (const auto& o : input.obstacles) {
      const glm::vec3 lo = o.min, hi = o.max;
      const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                              {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
      const int faces[6][4] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
      for (const auto& face : faces) quad(c[face[0]], c[face[1]], c[face[2]], c[face[3]], RC_NULL_AREA);
    }
    const engine::NavBuildSettings& s = input.settings;
    const float climb = settings.climb < 0.f ? s.maxClimb : settings.climb;
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45.f;
    // Height and radius round up and climb rounds down, so voxel rounding does not make the agent
    // smaller or more able than asked: at the default sizes a radius of 0.42 becomes 9 cells
    // (0.45) and a climb of 0.25 becomes 2 (0.2).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so their world size follows the cell size: at 0.05 they are 0.16 and
    // 1 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also the most vertices Detour accepts per polygon.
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
    ok_ = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
          rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                               static_cast<int>(tris.size() / 3), *hf, cfg.walkableClimb);
    if (ok_) {
      // This pass can turn a low step back to walkable, so it precedes the ledge and headroom
      // passes, which then have the last word on those spans.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
      // Erosion has to precede the distance field and the regions: the mesh then already keeps the
      // agent's radius away from walls, and searches can treat the agent as a point.
      ok_ = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
            rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
            rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
            rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
            rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
            rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    if (ok_) {
      // Recast leaves the flags to the caller. filter_ accepts only polygons with bit 1 set, so
      // without this loop no search would find any.
      for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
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
      // World units here, unlike the voxel counts in cfg.
      params.walkableHeight = s.agentHeight;
      params.walkableRadius = s.agentRadius;
      params.walkableClimb = climb;
      // The vertices are stored as cell offsets from bmin, so the bounds, cs and ch must be the
      // ones the mesh was built with.
      for (int i = 0; i < 3; ++i) {
        params.bmin[i] = pmesh->bmin[i];
        params.bmax[i] = pmesh->bmax[i];
      }
      params.cs = cfg.cs;
      params.ch = cfg.ch;
      params.buildBvTree = true;
      unsigned char* data = nullptr;
      int size = 0;
      // Also fails when erosion left no polygons, so ok() is false for an input with nowhere to
      // stand.
      ok_ = dtCreateNavMeshData(&params, &data, &size);
      if (ok_) {
        nav_.reset(dtAllocNavMesh());
        ok_ = dtStatusSucceed(nav_->init(data, size, DT_TILE_FREE_DATA));  // the mesh owns the data from here
        if (!ok_) dtFree(data);
      }
      if (ok_) {
        query_.reset(dtAllocNavMeshQuery());
        ok_ = dtStatusSucceed(query_->init(nav_.get(), settings.queryNodes));
      }
      // Set even when the Detour steps above failed, so a non-zero count does not imply ok().
      polyCount_ = pmesh->npolys;
    }
    filter_.setIncludeFlags(1);
  }

  bool ok() const { return ok_; }
  int polyCount() const { return polyCount_; }
  dtNavMesh* nav() const { return nav_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return filter_; }

  // The polygon under a ground point and the point's projection onto it; 0 when none lies within `reach`.
  dtPolyRef Locate(float x, float z, float reach, glm::vec3& onMesh) const {
    // Extents are half sizes around y = 0, so floors are looked for between -2 and 2.
    const float centre[3] = {x, 0.f, z}, extents[3] = {reach, 2.f, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds nothing still succeeds with a zero ref, hence the second test; onMesh is
    // then left as it was.
    if (dtStatusFailed(query_->findNearestPoly(centre, extents, &filter_, &ref, nearest)) || !ref) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
  }

  // Ground length of the reference's straight path between two points, or a negative value when it finds none or
  // only a partial one.
  float PathLength(glm::vec3 a, dtPolyRef ra, glm::vec3 b, dtPolyRef rb) const {
    dtPolyRef corridor[1024];
    int count = 0;
    const float sa[3] = {a.x, a.y, a.z}, sb[3] = {b.x, b.y, b.z};
    // An unreachable goal also counts as success, with a corridor to the nearest polygon reached,
    // so the partial flag needs its own check. The search writes to the query's node pool, so
    // despite the const one oracle cannot serve two threads at once.
    const dtStatus st = query_->findPath(ra, rb, sa, sb, &filter_, corridor, &count, 1024);
    if (dtStatusFailed(st) || dtStatusDetail(st, DT_PARTIAL_RESULT) || count == 0) return -1.f;
    float straight[3 * 256];
    int n = 0;
    query_->findStraightPath(sa, sb, corridor, count, straight, nullptr, nullptr, &n, 256);
    float len = 0.f;
    // Adds the x and z distance between neighbouring corners and ignores y: (0, 0, 0) to (3, 1, 4)
    // adds 5. A single corner, as when both ends coincide, gives 0.
    for (int i = 1; i < n; ++i)
      len += std::hypot(straight[3 * i] - straight[3 * i - 3], straight[3 * i + 2] - straight[3 * i - 1]);
    return len;
  }

 private:
  bool ok_ = false;
  int polyCount_ = 0;
  // Declared before query_, which keeps a plain pointer to it, so the query is destroyed first.
  std::unique_ptr<dtNavMesh, decltype(&dtFreeNavMesh)> nav_{nullptr, &dtFreeNavMesh};
  std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query_{nullptr, &dtFreeNavMeshQuery};
  dtQueryFilter filter_;
};

}  // namespace navtest
