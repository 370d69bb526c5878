#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace engine {

namespace {

// Coordinates closer than this are one grid line (world units); it absorbs float noise from transformed boxes.
constexpr double kSnap = 1e-4;
// Around a convex corner the clearance follows a 16-sided polygon drawn round the circle of the agent radius: three
// cut sides per quarter turn, tangent at 22.5, 45 and 67.5 degrees; its corners stay within 2% of the circle.
constexpr int kCornerCuts = 3;
constexpr double kPi = 3.14159265358979323846;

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
  bool Has(int i, double x) const { return i >= 0 && i < size() && std::abs(v[i] - x) <= kSnap; }
  // Cell of the coarser `other` grid whose span holds the centre of this grid's cell i.
  std::vector<int> MapCellsTo(const Lines& other) const {
    std::vector<int> out(static_cast<size_t>(std::max(0, cells())));
    for (int i = 0; i < cells(); ++i) {
      const double c = (v[i] + v[i + 1]) * 0.5;
      const int j = static_cast<int>(std::upper_bound(other.v.begin(), other.v.end(), c) - other.v.begin()) - 1;
      out[static_cast<size_t>(i)] = std::clamp(j, 0, other.cells() - 1);
    }
    return out;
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

// The lines pieces of corner cells are bounded by: the grid lines (ids below gridLines) and the cut and wedge lines of
// rounded corners, n . p = d. A piece is a cyclic list of line ids; each vertex is the crossing of two consecutive
// lines, always computed from the same ordered pair, so two pieces sharing a vertex get the identical point.
struct CutLines {
  const Lines* xs = nullptr;
  const Lines* zs = nullptr;
  struct Line {
    double nx, nz, d;
  };
  std::vector<Line> general;

  int gridLines() const { return xs->size() + zs->size(); }
  int Add(double nx, double nz, double d) {
    general.push_back({nx, nz, d});
    return gridLines() + static_cast<int>(general.size()) - 1;
  }
  // n . p - d for a line id (grid lines as x = X or z = Z).
  double Eval(int id, glm::dvec2 p) const {
    if (id < xs->size()) return p.x - xs->v[static_cast<size_t>(id)];
    if (id < gridLines()) return p.y - zs->v[static_cast<size_t>(id - xs->size())];
    const Line& l = general[static_cast<size_t>(id - gridLines())];
    return l.nx * p.x + l.nz * p.y - l.d;
  }
  glm::dvec2 Cross(int a, int b) const {
    if (a > b) std::swap(a, b);
    const int nxs = xs->size();
    if (a < nxs && b < gridLines()) return {xs->v[static_cast<size_t>(a)], zs->v[static_cast<size_t>(b - nxs)]};
    const Line& lb = general[static_cast<size_t>(b - gridLines())];
    if (a < nxs) {
      const double x = xs->v[static_cast<size_t>(a)];
      return {x, (lb.d - lb.nx * x) / lb.nz};
    }
    if (a < gridLines()) {
      const double z = zs->v[static_cast<size_t>(a - nxs)];
      return {(lb.d - lb.nz * z) / lb.nx, z};
    }
    const Line& la = general[static_cast<size_t>(a - gridLines())];
    const double det = la.nx * lb.nz - la.nz * lb.nx;
    return {(la.d * lb.nz - la.nz * lb.d) / det, (la.nx * lb.d - la.d * lb.nx) / det};
  }
  // Keeps the part of the polygon (cyclic line ids; vertex i joins lines i-1 and i) where line `keep` evaluates >= 0.
  std::vector<int> Clip(const std::vector<int>& poly, int keep, double sign) const {
    const size_t n = poly.size();
    std::vector<glm::dvec2> pts(n);
    std::vector<double> f(n);
    for (size_t i = 0; i < n; ++i) {
      pts[i] = Cross(poly[(i + n - 1) % n], poly[i]);
      f[i] = sign * Eval(keep, pts[i]);
      if (std::abs(f[i]) < 1e-9) f[i] = 0.0;
    }
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;  // edge i runs from vertex i to vertex j along line poly[i]
      if (f[i] >= 0.0) out.push_back(f[i] == 0.0 && f[j] < 0.0 ? keep : poly[i]);
      if (f[i] < 0.0 && f[j] > 0.0) {
        out.push_back(keep);
        out.push_back(poly[i]);
      }
      if (f[i] > 0.0 && f[j] < 0.0) out.push_back(keep);
    }
    // Drop repeats of a line (a vertex clipped exactly on the cut).
    std::vector<int> clean;
    for (int id : out)
      if (clean.empty() || clean.back() != id) clean.push_back(id);
    while (clean.size() > 1 && clean.front() == clean.back()) clean.pop_back();
    return clean;
  }
};

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavBuildInput& input) {
  stats_ = {};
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

  // 3. The final grid adds the lines where the clearance around each block ends, and where its rounded corners start.
  Lines bx = ax, bz = az;
  // Where the first and last cut sides meet the faces: r tan(45 deg / (cuts + 1)) along the face.
  const double rt = r * std::tan(kPi / 4.0 / (kCornerCuts + 1));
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
    if (b.convex & (1 | 4)) addX(b.x0 - rt);
    if (b.convex & (2 | 8)) addX(b.x1 + rt);
    if (b.convex & (1 | 2)) addZ(b.z0 - rt);
    if (b.convex & (4 | 8)) addZ(b.z1 + rt);
  }
  bx.Finish();
  bz.Finish();
  const int nx = bx.cells(), nz = bz.cells();
  stats_.gridX = nx;
  stats_.gridZ = nz;
  const std::vector<int> colA = bx.MapCellsTo(ax), rowA = bz.MapCellsTo(az);
  auto cellA = [&](int i, int k) { return rowA[static_cast<size_t>(k)] * anx + colA[static_cast<size_t>(i)]; };

  // How many blocks' square clearances cover each cell.
  std::vector<std::uint16_t> cover(static_cast<size_t>(nx) * nz, 0);
  for (const Block& b : blocks) {
    const double x0 = b.x0 - r, x1 = b.x1 + r, z0 = b.z0 - r, z1 = b.z1 + r;
    if (x1 <= loX || x0 >= hiX || z1 <= loZ || z0 >= hiZ) continue;
    const int i0 = bx.At(clampX(x0)), i1 = bx.At(clampX(x1)), k0 = bz.At(clampZ(z0)), k1 = bz.At(clampZ(z1));
    for (int k = k0; k < k1; ++k)
      for (int i = i0; i < i1; ++i)
        if (cover[k * nx + i] < 0xffff) ++cover[k * nx + i];
  }
  auto freeB = [&](int c) { return cover[c] == 0 && freeA[cellA(c % nx, c / nx)]; };
  auto heightB = [&](int c) { return heightA[cellA(c % nx, c / nx)]; };

  // 4. Rounded corners. Near a convex corner of a block the clearance's square corner is replaced by the cut sides;
  // each cell of the corner square is split into wedges (one per cut side, bounded by rays from the corner through the
  // polygon's vertices) and every wedge is clipped against its cut. Only cells no other block's clearance reaches
  // take part.
  struct Piece {
    int cell;
    std::vector<int> lines;  // counter-clockwise, see CutLines
  };
  std::vector<Piece> pieces;
  CutLines cuts;
  cuts.xs = &bx;
  cuts.zs = &bz;
  if (r > 0.0)
    for (const Block& b : blocks)
      for (int bit = 0; bit < 4; ++bit) {
        if (!(b.convex & (1 << bit))) continue;
        const double sx = (bit & 1) ? 1.0 : -1.0, sz = (bit & 2) ? 1.0 : -1.0;
        const double cx = sx > 0 ? b.x1 : b.x0, cz = sz > 0 ? b.z1 : b.z0;
        const int i0 = bx.At(std::min(cx + sx * rt, cx + sx * r)), i1 = bx.At(std::max(cx + sx * rt, cx + sx * r));
        const int k0 = bz.At(std::min(cz + sz * rt, cz + sz * r)), k1 = bz.At(std::max(cz + sz * rt, cz + sz * r));
        int cutIds[kCornerCuts], rayIds[kCornerCuts - 1];
        bool made = false;
        for (int k = k0; k < k1; ++k)
          for (int i = i0; i < i1; ++i) {
            const int c = k * nx + i;
            if (cover[c] != 1 || !freeA[cellA(i, k)]) continue;
            if (!made) {
              made = true;
              // In corner-local terms u = sx (x - cx), v = sz (z - cz): cut j keeps u cos a + v sin a >= r; ray j
              // (at the polygon vertex between cuts j and j+1) separates their wedges.
              for (int j = 0; j < kCornerCuts; ++j) {
                const double a = kPi / 2.0 * (j + 1) / (kCornerCuts + 1);
                const double nxv = sx * std::cos(a), nzv = sz * std::sin(a);
                cutIds[j] = cuts.Add(nxv, nzv, r + nxv * cx + nzv * cz);
              }
              for (int j = 0; j + 1 < kCornerCuts; ++j) {
                const double a = kPi / 2.0 * (j + 1.5) / (kCornerCuts + 1);
                const double nxv = -sx * std::sin(a), nzv = sz * std::cos(a);  // >= 0: beyond the ray, towards v
                rayIds[j] = cuts.Add(nxv, nzv, nxv * cx + nzv * cz);
              }
            }
            // The cell's sides as lines, counter-clockwise from the bottom: z = zs[k], x = xs[i+1], z = zs[k+1], x = xs[i].
            const std::vector<int> cell = {bx.size() + k, i + 1, bx.size() + k + 1, i};
            for (int j = 0; j < kCornerCuts; ++j) {
              std::vector<int> piece = cuts.Clip(cell, cutIds[j], 1.0);
              // Flipping both axes keeps orientation; flipping one swaps which side of a ray is which.
              if (j > 0 && piece.size() >= 3) piece = cuts.Clip(piece, rayIds[j - 1], 1.0);
              if (j + 1 < kCornerCuts && piece.size() >= 3) piece = cuts.Clip(piece, rayIds[j], -1.0);
              if (piece.size() < 3) continue;
              // Skip slivers left by rounding.
              double area = 0.0;
              for (size_t q = 0; q < piece.size(); ++q) {
                const glm::dvec2 p0 = cuts.Cross(piece[(q + piece.size() - 1) % piece.size()], piece[q]);
                const glm::dvec2 p1 = cuts.Cross(piece[q], piece[(q + 1) % piece.size()]);
                area += p0.x * p1.y - p0.y * p1.x;
              }
              if (area > 1e-10) pieces.push_back({c, std::move(piece)});
            }
          }
      }

  // 5. Merge free cells of equal height into rectangles.
  struct Rect {
    int i0, k0, i1, k1;
  };
  std::vector<Rect> rects;
  MergeCells(
      nx, nz, freeB, [&](int a, int b) { return heightB(a) == heightB(b); },
      used, [&](int i0, int k0, int i1, int k1) { rects.push_back({i0, k0, i1, k1}); });
  stats_.rects = static_cast<int>(rects.size());
  stats_.pieces = static_cast<int>(pieces.size());

  // 6. Polygons. Every vertex lies on a grid line; an edge along a grid line gets every vertex lying inside it, so
  // that a shared edge runs between the same two vertices on both sides.
  // Vertices are shared by position: points within 1e-7 are one vertex, and a point that close to a grid line is moved
  // onto it (so corner pieces and rectangles meet exactly).
  constexpr double kWeld = 1e-7;
  std::map<std::pair<long long, long long>, int> vertexIds;
  std::vector<std::vector<std::pair<double, int>>> onX(static_cast<size_t>(bx.size())), onZ(static_cast<size_t>(bz.size()));
  std::vector<int> vertLineX, vertLineZ;
  auto lineNear = [](const Lines& lines, double x) {
    const auto it = std::lower_bound(lines.v.begin(), lines.v.end(), x - kWeld);
    return it != lines.v.end() && *it <= x + kWeld ? static_cast<int>(it - lines.v.begin()) : -1;
  };
  auto vertex = [&](glm::dvec2 p) {
    const int lx = lineNear(bx, p.x), lz = lineNear(bz, p.y);
    if (lx >= 0) p.x = bx.v[static_cast<size_t>(lx)];
    if (lz >= 0) p.y = bz.v[static_cast<size_t>(lz)];
    const long long kx = std::llround(p.x / kWeld), kz = std::llround(p.y / kWeld);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dz = -1; dz <= 1; ++dz) {
        auto it = vertexIds.find({kx + dx, kz + dz});
        if (it != vertexIds.end()) return it->second;
      }
    const int id = mesh.AddVertex(p);
    vertexIds.emplace(std::make_pair(kx, kz), id);
    vertLineX.push_back(lx);
    vertLineZ.push_back(lz);
    if (lx >= 0) onX[static_cast<size_t>(lx)].emplace_back(p.y, id);
    if (lz >= 0) onZ[static_cast<size_t>(lz)].emplace_back(p.x, id);
    return id;
  };
  std::vector<std::vector<int>> rings;
  std::vector<float> ringHeights;
  for (const Rect& rc : rects) {
    rings.push_back({vertex({bx.v[rc.i0], bz.v[rc.k0]}), vertex({bx.v[rc.i1], bz.v[rc.k0]}),
                     vertex({bx.v[rc.i1], bz.v[rc.k1]}), vertex({bx.v[rc.i0], bz.v[rc.k1]})});
    ringHeights.push_back(heightB(rc.k0 * nx + rc.i0));
  }
  for (const Piece& piece : pieces) {
    std::vector<int> ring;
    const size_t n = piece.lines.size();
    for (size_t q = 0; q < n; ++q) {
      const int v = vertex(cuts.Cross(piece.lines[(q + n - 1) % n], piece.lines[q]));
      if (ring.empty() || ring.back() != v) ring.push_back(v);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() < 3) continue;
    rings.push_back(std::move(ring));
    ringHeights.push_back(heightB(piece.cell));
  }
  for (auto& list : onX) std::sort(list.begin(), list.end());
  for (auto& list : onZ) std::sort(list.begin(), list.end());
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
      if (vertLineX[a] >= 0 && vertLineX[a] == vertLineX[e]) {
        line = &onX[static_cast<size_t>(vertLineX[a])];
        from = pa.y;
        to = pe.y;
      } else if (vertLineZ[a] >= 0 && vertLineZ[a] == vertLineZ[e]) {
        line = &onZ[static_cast<size_t>(vertLineZ[a])];
        from = pa.x;
        to = pe.x;
      }
      if (!line) continue;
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
