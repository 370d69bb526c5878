#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// Coordinates closer than this are one grid line (world units); it absorbs float noise from transformed boxes.
constexpr double kSnap = 1e-4;
// Around a convex corner the clearance follows a 16-sided polygon drawn round the circle of the agent radius: three
// cut sides per quarter turn, tangent at 22.5, 45 and 67.5 degrees; its corners stay within 2% of the circle.
constexpr int kCornerCuts = 3;

// Sorted, de-duplicated grid lines along one axis.
struct Lines {
  std::vector<double> v;
  void Finish() {
    std::sort(v.begin(), v.end());
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i)
      if (out == 0 || v[i] - v[out - 1] > kSnap) v[out++] = v[i];
    v.resize(out);
  }
  int size() const { return static_cast<int>(v.size()); }
  int cells() const { return size() - 1; }
  // Index of the first line at or after x (within the snapping tolerance), clamped to the lines.
  int At(double x) const {
    const int i = static_cast<int>(std::lower_bound(v.begin(), v.end(), x - kSnap) - v.begin());
    return std::clamp(i, 0, size() - 1);
  }
};

// A blocked rectangle (world units) and which of its corners are convex corners of the blocked area, so that the
// clearance around them is rounded. Corner bits: 1 = (-x,-z), 2 = (+x,-z), 4 = (-x,+z), 8 = (+x,+z).
struct Block {
  double x0, z0, x1, z1;
  int convex;
};

// Greedy merge of the cells for which `take(cell)` holds into rectangles, row by row; `same(a, b)` says whether two
// cells may share a rectangle. Calls emit(i0, k0, i1, k1) for each rectangle of cells [i0, i1) x [k0, k1).
template <class Take, class Same, class Emit>
void MergeCells(int nx, int nz, Take&& take, Same&& same, std::vector<std::uint8_t>& used, Emit&& emit) {
  used.assign(static_cast<size_t>(nx) * nz, 0);
  for (int k = 0; k < nz; ++k)
    for (int i = 0; i < nx; ++i) {
      const int c = k * nx + i;
      if (used[c] || !take(c)) continue;
      int i1 = i + 1;
      while (i1 < nx && !used[k * nx + i1] && take(k * nx + i1) && same(c, k * nx + i1)) ++i1;
      int k1 = k + 1;
      for (; k1 < nz; ++k1) {
        bool ok = true;
        for (int x = i; x < i1 && ok; ++x) {
          const int d = k1 * nx + x;
          ok = !used[d] && take(d) && same(c, d);
        }
        if (!ok) break;
      }
      for (int z = k; z < k1; ++z)
        for (int x = i; x < i1; ++x) used[z * nx + x] = 1;
      emit(i, k, i1, k1);
    }
}

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavBuildInput& input) {
  NavMeshData mesh;
  if (input.floors.empty()) {
    mesh.Finish();
    return mesh;
  }
  const double r = std::max(0.0, static_cast<double>(input.settings.agentRadius));
  const float climb = input.settings.maxClimb;
  const float agentHeight = input.settings.agentHeight;

  double loX = std::numeric_limits<double>::max(), loZ = loX, hiX = std::numeric_limits<double>::lowest(), hiZ = hiX;
  for (const NavFloorRect& f : input.floors) {
    loX = std::min(loX, static_cast<double>(f.minX));
    loZ = std::min(loZ, static_cast<double>(f.minZ));
    hiX = std::max(hiX, static_cast<double>(f.maxX));
    hiZ = std::max(hiZ, static_cast<double>(f.maxZ));
  }
  auto clampX = [&](double x) { return std::clamp(x, loX, hiX); };
  auto clampZ = [&](double z) { return std::clamp(z, loZ, hiZ); };

  // 1. The input grid: every floor and obstacle edge. A cell is free when a floor covers it and no obstacle blocks it.
  Lines ax, az;
  for (const NavFloorRect& f : input.floors) {
    ax.v.insert(ax.v.end(), {static_cast<double>(f.minX), static_cast<double>(f.maxX)});
    az.v.insert(az.v.end(), {static_cast<double>(f.minZ), static_cast<double>(f.maxZ)});
  }
  for (const NavObstacleBox& o : input.obstacles) {
    if (o.max.x <= loX || o.min.x >= hiX || o.max.z <= loZ || o.min.z >= hiZ) continue;
    ax.v.insert(ax.v.end(), {clampX(o.min.x), clampX(o.max.x)});
    az.v.insert(az.v.end(), {clampZ(o.min.z), clampZ(o.max.z)});
  }
  ax.Finish();
  az.Finish();
  const int anx = ax.cells(), anz = az.cells();
  if (anx <= 0 || anz <= 0) {
    mesh.Finish();
    return mesh;
  }
  constexpr float kNoFloor = std::numeric_limits<float>::lowest();
  std::vector<float> heightA(static_cast<size_t>(anx) * anz, kNoFloor);
  for (const NavFloorRect& f : input.floors) {
    const int i0 = ax.At(f.minX), i1 = ax.At(f.maxX), k0 = az.At(f.minZ), k1 = az.At(f.maxZ);
    for (int k = k0; k < k1; ++k)
      for (int i = i0; i < i1; ++i) heightA[k * anx + i] = std::max(heightA[k * anx + i], f.y);
  }
  std::vector<std::uint8_t> freeA(heightA.size());
  for (size_t c = 0; c < heightA.size(); ++c) freeA[c] = heightA[c] != kNoFloor;
  for (const NavObstacleBox& o : input.obstacles) {
    if (o.max.x <= loX || o.min.x >= hiX || o.max.z <= loZ || o.min.z >= hiZ) continue;
    const int i0 = ax.At(clampX(o.min.x)), i1 = ax.At(clampX(o.max.x));
    const int k0 = az.At(clampZ(o.min.z)), k1 = az.At(clampZ(o.max.z));
    for (int k = k0; k < k1; ++k)
      for (int i = i0; i < i1; ++i) {
        const float h = heightA[k * anx + i];
        if (h != kNoFloor && o.max.y > h + climb && o.min.y < h + agentHeight) freeA[k * anx + i] = 0;
      }
  }

  // 2. The blocked area as rectangles (merged blocked cells plus a frame around the floor), with their convex corners.
  std::vector<Block> blocks;
  std::vector<std::uint8_t> used;
  auto freeAt = [&](int i, int k) { return i >= 0 && k >= 0 && i < anx && k < anz && freeA[k * anx + i]; };
  MergeCells(
      anx, anz, [&](int c) { return !freeA[c]; }, [](int, int) { return true; }, used,
      [&](int i0, int k0, int i1, int k1) {
        int convex = 0;
        if (freeAt(i0 - 1, k0 - 1) && freeAt(i0 - 1, k0) && freeAt(i0, k0 - 1)) convex |= 1;
        if (freeAt(i1, k0 - 1) && freeAt(i1, k0) && freeAt(i1 - 1, k0 - 1)) convex |= 2;
        if (freeAt(i0 - 1, k1) && freeAt(i0 - 1, k1 - 1) && freeAt(i0, k1)) convex |= 4;
        if (freeAt(i1, k1) && freeAt(i1, k1 - 1) && freeAt(i1 - 1, k1)) convex |= 8;
        blocks.push_back({ax.v[i0], az.v[k0], ax.v[i1], az.v[k1], convex});
      });
  const double m = r + 1.0;
  blocks.push_back({loX - m, loZ - m, loX, hiZ + m, 0});
  blocks.push_back({hiX, loZ - m, hiX + m, hiZ + m, 0});
  blocks.push_back({loX, loZ - m, hiX, loZ, 0});
  blocks.push_back({loX, hiZ, hiX, hiZ + m, 0});

  // 3. Rounded corners. Around a convex corner of a block the square corner of its clearance is replaced by the cut
  // sides, which leaves the far part of the corner square walkable: a fan of triangles from the square's far corner.
  // Only corners whose square no other block's clearance reaches, and that lie wholly on free floor, are rounded.
  const double half = std::numbers::pi / 4.0 / (kCornerCuts + 1);  // half the turn between two cut sides
  const double rt = r * std::tan(half);                            // where the first cut side meets the face
  struct Corner {
    double cx, cz, sx, sz;
  };
  std::vector<Corner> corners;
  auto freeArea = [&](double x0, double z0, double x1, double z1) {
    const int i0 = ax.At(x0), i1 = ax.At(x1), k0 = az.At(z0), k1 = az.At(z1);
    if (x0 < loX - kSnap || x1 > hiX + kSnap || z0 < loZ - kSnap || z1 > hiZ + kSnap) return false;
    for (int k = std::max(0, k0 - (az.v[k0] > z0 + kSnap ? 1 : 0)); k < k1; ++k)
      for (int i = std::max(0, i0 - (ax.v[i0] > x0 + kSnap ? 1 : 0)); i < i1; ++i)
        if (!freeA[k * anx + i]) return false;
    return true;
  };
  if (r > 0.0)
    for (size_t bi = 0; bi < blocks.size(); ++bi)
      for (int bit = 0; bit < 4; ++bit) {
        const Block& b = blocks[bi];
        if (!(b.convex & (1 << bit))) continue;
        const double sx = (bit & 1) ? 1.0 : -1.0, sz = (bit & 2) ? 1.0 : -1.0;
        const double cx = sx > 0 ? b.x1 : b.x0, cz = sz > 0 ? b.z1 : b.z0;
        const double x0 = std::min(cx + sx * rt, cx + sx * r), x1 = std::max(cx + sx * rt, cx + sx * r);
        const double z0 = std::min(cz + sz * rt, cz + sz * r), z1 = std::max(cz + sz * rt, cz + sz * r);
        bool clear = freeArea(x0, z0, x1, z1);
        for (size_t oi = 0; clear && oi < blocks.size(); ++oi) {
          const Block& o = blocks[oi];
          clear = oi == bi || o.x0 - r >= x1 - kSnap || o.x1 + r <= x0 + kSnap || o.z0 - r >= z1 - kSnap ||
                  o.z1 + r <= z0 + kSnap;
        }
        if (clear) corners.push_back({cx, cz, sx, sz});
      }

  // 4. Band lines: every z where the free area's outline can change. Every x and z used from here on is snapped to
  // these lines, so coordinates that came apart by float noise meet exactly.
  Lines bx = ax, bz = az;
  auto addX = [&](double x) {
    if (x > loX && x < hiX) bx.v.push_back(x);
  };
  auto addZ = [&](double z) {
    if (z > loZ && z < hiZ) bz.v.push_back(z);
  };
  for (const Block& b : blocks) {
    addX(b.x0 - r);
    addX(b.x1 + r);
    addZ(b.z0 - r);
    addZ(b.z1 + r);
  }
  for (const Corner& c : corners) {
    addX(c.cx + c.sx * rt);
    addZ(c.cz + c.sz * rt);
  }
  bx.Finish();
  bz.Finish();
  auto snapX = [&](double x) { return bx.v[static_cast<size_t>(bx.At(x))]; };

  // Free runs of each row of the input grid, split where the floor height changes.
  struct Run {
    double x0, x1;
    float y;
  };
  std::vector<std::vector<Run>> rowRuns(static_cast<size_t>(anz));
  for (int k = 0; k < anz; ++k)
    for (int i = 0; i < anx;) {
      const int c = k * anx + i;
      if (!freeA[c]) {
        ++i;
        continue;
      }
      int e = i + 1;
      while (e < anx && freeA[k * anx + e] && heightA[k * anx + e] == heightA[c]) ++e;
      rowRuns[static_cast<size_t>(k)].push_back({snapX(ax.v[i]), snapX(ax.v[e]), heightA[c]});
      i = e;
    }

  // 5. Rectangles: per band, the row's free runs minus the clearance of every block across the band; a run that
  // repeats exactly in the next band extends the rectangle above it.
  struct Rect {
    double x0, z0, x1, z1;
    float y;
  };
  std::vector<Rect> rects;
  std::vector<Rect> open, next;  // z1 unused while open
  std::vector<std::pair<double, double>> cut;
  std::vector<Run> runs;
  for (int k = 0; k < bz.cells(); ++k) {
    const double zlo = bz.v[k], zhi = bz.v[k + 1];
    const double mid = (zlo + zhi) * 0.5;
    const int row =
        std::clamp(static_cast<int>(std::upper_bound(az.v.begin(), az.v.end(), mid) - az.v.begin()) - 1, 0, anz - 1);
    cut.clear();
    for (const Block& b : blocks)
      if (b.z0 - r < mid && b.z1 + r > mid) cut.emplace_back(snapX(b.x0 - r), snapX(b.x1 + r));
    std::sort(cut.begin(), cut.end());
    runs.clear();
    for (const Run& run : rowRuns[static_cast<size_t>(row)]) {
      double from = run.x0;
      for (const auto& [c0, c1] : cut) {
        if (c1 <= from) continue;
        if (c0 >= run.x1) break;
        if (c0 > from) runs.push_back({from, c0, run.y});
        from = std::max(from, c1);
      }
      if (from < run.x1) runs.push_back({from, run.x1, run.y});
    }
    next.clear();
    size_t o = 0;
    for (const Run& run : runs) {
      for (; o < open.size() && open[o].x0 < run.x0; ++o)
        rects.push_back({open[o].x0, open[o].z0, open[o].x1, zlo, open[o].y});
      if (o < open.size() && open[o].x0 == run.x0 && open[o].x1 == run.x1 && open[o].y == run.y)
        next.push_back(open[o++]);
      else
        next.push_back({run.x0, zlo, run.x1, 0.0, run.y});
    }
    for (; o < open.size(); ++o) rects.push_back({open[o].x0, open[o].z0, open[o].x1, zlo, open[o].y});
    open.swap(next);
  }
  for (const Rect& rc : open) rects.push_back({rc.x0, rc.z0, rc.x1, bz.v.back(), rc.y});

  // 6. Polygons. An edge along a vertical or horizontal line gets every vertex lying inside it, so that a shared edge
  // runs between the same two vertices on both sides.
  std::map<std::pair<double, double>, int> vertexIds;
  std::map<double, std::vector<std::pair<double, int>>> onX, onZ;  // line -> (position along it, vertex)
  auto vertex = [&](glm::dvec2 p) {
    auto [it, added] = vertexIds.emplace(std::make_pair(p.x, p.y), mesh.vertexCount());
    if (added) mesh.AddVertex(p);
    return it->second;
  };
  std::vector<std::vector<int>> rings;
  std::vector<float> ringHeights;
  auto addRing = [&](std::vector<glm::dvec2> pts, float y) {
    double area = 0.0;
    for (size_t q = 0; q < pts.size(); ++q) {
      const glm::dvec2 a = pts[q], e = pts[(q + 1) % pts.size()];
      area += a.x * e.y - a.y * e.x;
    }
    if (area < 0.0) std::reverse(pts.begin(), pts.end());
    std::vector<int> ring;
    for (glm::dvec2 p : pts) ring.push_back(vertex(p));
    rings.push_back(std::move(ring));
    ringHeights.push_back(y);
  };
  for (const Rect& rc : rects) addRing({{rc.x0, rc.z0}, {rc.x1, rc.z0}, {rc.x1, rc.z1}, {rc.x0, rc.z1}}, rc.y);
  for (const Corner& c : corners) {
    // Corner-local u, v (towards the free side) to world, with the square's lines taken from the snapped lines.
    auto world = [&](double u, double v) { return glm::dvec2(c.cx + c.sx * u, c.cz + c.sz * v); };
    const glm::dvec2 far(snapX(c.cx + c.sx * r), bz.v[static_cast<size_t>(bz.At(c.cz + c.sz * r))]);
    std::vector<glm::dvec2> chain;  // the cut sides' corners, from the x face round to the z face
    chain.push_back({far.x, bz.v[static_cast<size_t>(bz.At(c.cz + c.sz * rt))]});
    for (int j = 1; j < kCornerCuts; ++j) {
      const double a = half * (2 * j + 1), d = r / std::cos(half);
      chain.push_back(world(d * std::cos(a), d * std::sin(a)));
    }
    chain.push_back({snapX(c.cx + c.sx * rt), far.y});
    const int row =
        std::clamp(static_cast<int>(std::upper_bound(az.v.begin(), az.v.end(), far.y) - az.v.begin()) - 1, 0, anz - 1);
    const int col =
        std::clamp(static_cast<int>(std::upper_bound(ax.v.begin(), ax.v.end(), far.x) - ax.v.begin()) - 1, 0, anx - 1);
    const float y = heightA[row * anx + col];
    for (size_t j = 0; j + 1 < chain.size(); ++j) addRing({far, chain[j], chain[j + 1]}, y);
  }
  for (const auto& [key, id] : vertexIds) {
    onX[key.first].emplace_back(key.second, id);
    onZ[key.second].emplace_back(key.first, id);
  }
  for (auto& [line, list] : onX) std::sort(list.begin(), list.end());
  for (auto& [line, list] : onZ) std::sort(list.begin(), list.end());
  std::vector<int> full;
  for (size_t p = 0; p < rings.size(); ++p) {
    const std::vector<int>& ring = rings[p];
    full.clear();
    for (size_t q = 0; q < ring.size(); ++q) {
      const int a = ring[q], e = ring[(q + 1) % ring.size()];
      full.push_back(a);
      const glm::dvec2 pa = mesh.vertex(a), pe = mesh.vertex(e);
      const std::vector<std::pair<double, int>>* line = nullptr;
      double from = 0.0, to = 0.0;
      if (pa.x == pe.x) {
        line = &onX[pa.x];
        from = pa.y;
        to = pe.y;
      } else if (pa.y == pe.y) {
        line = &onZ[pa.y];
        from = pa.x;
        to = pe.x;
      } else {
        continue;
      }
      if (from < to) {
        for (auto it = std::upper_bound(line->begin(), line->end(), std::make_pair(from, INT32_MAX));
             it != line->end() && it->first < to; ++it)
          full.push_back(it->second);
      } else {
        auto it = std::lower_bound(line->begin(), line->end(), std::make_pair(from, INT32_MIN));
        while (it != line->begin()) {
          --it;
          if (it->first <= to) break;
          full.push_back(it->second);
        }
      }
    }
    mesh.AddPoly(full, ringHeights[p]);
  }
  mesh.Finish();
  return mesh;
}

}  // namespace engine
