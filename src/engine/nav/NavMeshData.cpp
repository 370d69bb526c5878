/*
 * Stores a navigation mesh in flat arrays and answers point queries on it. AddVertex and AddPoly
 * only append; Finish then derives the edge links, bounds, corners, connected parts and buckets,
 * so it has to run before the queries, which read those tables. Locate and Nearest get their
 * candidates from the buckets through ForPolysNear, while MoveAlongSurface starts at a known
 * polygon and follows the neighbour links. The y of a 2-D point holds world z throughout; floor
 * height lives in the polygon.
 */
#include "engine/nav/NavMeshData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/nav/NavGeom.h"

namespace engine {

using namespace navgeom;

namespace {
// Points this close to a polygon's edge count as inside it (world units).
constexpr double kInsideTolerance = 1e-7;
}  // namespace

int NavMeshData::AddVertex(glm::dvec2 p) {
  verts_.push_back(p);
  return static_cast<int>(verts_.size()) - 1;
}

// The polygon's edges take consecutive slots in the edge arrays, edge i starting at vertices[i].
// With a quad added first and a triangle second, the triangle gets firstEdge 4 and owns edges 4 to
// 6.
void NavMeshData::AddPoly(const std::vector<int>& vertices, float y) {
  Poly poly;
  poly.firstEdge = static_cast<int>(edgeVert_.size());
  poly.edgeCount = static_cast<int>(vertices.size());
  poly.y = y;
  const int index = static_cast<int>(polys_.size());
  for (int v : vertices) {
    edgeVert_.push_back(v);
    edgePoly_.push_back(index);
  }
  polys_.push_back(poly);
}

// The steps depend on each other: joining needs edgeNext_, degrees and corners need edgeNbr_, and
// the buckets need the bounds. Each table is reset before it is filled, so Finish can run again
// after more polygons are added.
void NavMeshData::Finish() {
  const int edges = static_cast<int>(edgeVert_.size());
  edgeNext_.assign(edges, 0);
  for (const Poly& poly : polys_)
    for (int i = 0; i < poly.edgeCount; ++i) edgeNext_[poly.firstEdge + i] = poly.firstEdge + (i + 1) % poly.edgeCount;

  // Join edges that run between the same two vertices in opposite directions.
  auto key = [](int a, int b) { return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b); };
  // The key holds the start vertex in the high half and the end vertex in the low half. Edge 3 ->
  // 7 is stored under (3, 7) and looks for its partner under (7, 3).
  std::vector<std::pair<std::uint64_t, int>> byKey(edges);
  for (int e = 0; e < edges; ++e) byKey[e] = {key(edgeVert_[e], edgeVert_[edgeNext_[e]]), e};
  std::sort(byKey.begin(), byKey.end());
  // Edges that find no partner keep -1, which the rest of the class reads as a wall.
  edgeNbr_.assign(edges, -1);
  edgeTwin_.assign(edges, -1);
  for (int e = 0; e < edges; ++e) {
    const std::uint64_t reverse = key(edgeVert_[edgeNext_[e]], edgeVert_[e]);
    // Pairing the key with -1 sorts before every real edge index, so the search lands on the
    // lowest edge that has this key.
    auto it = std::lower_bound(byKey.begin(), byKey.end(), std::make_pair(reverse, -1));
    if (it != byKey.end() && it->first == reverse) {
      edgeTwin_[e] = it->second;
      edgeNbr_[e] = edgePoly_[it->second];
    }
  }

  for (Poly& poly : polys_) {
    poly.degree = 0;
    poly.min = glm::dvec2(std::numeric_limits<double>::max());
    poly.max = glm::dvec2(std::numeric_limits<double>::lowest());
    for (int i = 0; i < poly.edgeCount; ++i) {
      const int e = poly.firstEdge + i;
      if (edgeNbr_[e] >= 0) ++poly.degree;
      poly.min = glm::min(poly.min, verts_[edgeVert_[e]]);
      poly.max = glm::max(poly.max, verts_[edgeVert_[e]]);
    }
  }

  // A vertex is a corner when it touches a wall and the walkable angle around it is more than a half turn.
  std::vector<double> angle(verts_.size(), 0.0);
  std::vector<std::uint8_t> onWall(verts_.size(), 0);
  for (const Poly& poly : polys_)
    for (int i = 0; i < poly.edgeCount; ++i) {
      const int e = poly.firstEdge + i;
      const int prevEdge = poly.firstEdge + (i + poly.edgeCount - 1) % poly.edgeCount;
      const int v = edgeVert_[e];
      const glm::dvec2 toNext = verts_[edgeVert_[edgeNext_[e]]] - verts_[v];
      const glm::dvec2 toPrev = verts_[edgeVert_[prevEdge]] - verts_[v];
      // The absolute cross product makes this the unsigned angle between the two edges, 0 to pi.
      // Three square corners meeting at a vertex add up to 1.5 pi, which makes a corner if a wall
      // touches it; two add up to pi, a straight wall. The wall test is needed because a vertex
      // surrounded by polygons reaches 2 pi without being a corner.
      angle[v] += std::atan2(std::fabs(Cross(toNext, toPrev)), Dot(toNext, toPrev));
      if (edgeNbr_[e] < 0 || edgeNbr_[prevEdge] < 0) onWall[v] = 1;
    }
  corner_.assign(verts_.size(), 0);
  for (size_t v = 0; v < verts_.size(); ++v) corner_[v] = onWall[v] && angle[v] > std::numbers::pi + 1e-6 ? 1 : 0;

  // Connected parts, by flooding across shared edges.
  for (Poly& poly : polys_) poly.component = -1;
  int next = 0;
  std::vector<int> stack;
  for (size_t start = 0; start < polys_.size(); ++start) {
    if (polys_[start].component >= 0) continue;
    // Polygons are marked when pushed, not when popped, so none enters the stack twice. Parts are
    // numbered from 0 in the order of their lowest polygon index.
    polys_[start].component = next;
    stack.assign(1, static_cast<int>(start));
    while (!stack.empty()) {
      const Poly& poly = polys_[stack.back()];
      stack.pop_back();
      for (int i = 0; i < poly.edgeCount; ++i) {
        const int n = edgeNbr_[poly.firstEdge + i];
        if (n >= 0 && polys_[n].component < 0) {
          polys_[n].component = next;
          stack.push_back(n);
        }
      }
    }
    ++next;
  }
  BuildBuckets();
}

// Sorts the polygons into buckets by counting: one pass counts, a running sum turns counts into
// start offsets, and a second pass fills the lists. An empty mesh leaves bucketsX_ at 0, which
// ForPolysNear takes as nothing to visit.
void NavMeshData::BuildBuckets() {
  bucketsX_ = bucketsZ_ = 0;
  bucketStart_.clear();
  bucketPolys_.clear();
  if (polys_.empty()) return;
  glm::dvec2 lo = polys_[0].min, hi = polys_[0].max;
  for (const Poly& poly : polys_) {
    lo = glm::min(lo, poly.min);
    hi = glm::max(hi, poly.max);
  }
  const glm::dvec2 extent = glm::max(hi - lo, glm::dvec2(1e-3));
  // About one polygon per bucket, but never so many buckets that building them costs more than the polygons do.
  bucketSize_ = std::max(0.25, std::sqrt(extent.x * extent.y / static_cast<double>(polys_.size())));
  bucketOrigin_ = lo;
  bucketsX_ = std::min(1024, static_cast<int>(extent.x / bucketSize_) + 1);
  bucketsZ_ = std::min(1024, static_cast<int>(extent.y / bucketSize_) + 1);
  // The counts were rounded and capped, so the size is fitted again; the larger ratio lets the
  // square buckets span both axes. In the example, 40 / 21 wins over 10 / 6. The factor just above
  // 1 keeps the far edge inside the last bucket.
  bucketSize_ = std::max(extent.x / bucketsX_, extent.y / bucketsZ_) * (1.0 + 1e-9);
  auto cellRange = [&](const Poly& poly, int& x0, int& z0, int& x1, int& z1) {
    x0 = std::clamp(static_cast<int>((poly.min.x - lo.x) / bucketSize_), 0, bucketsX_ - 1);
    z0 = std::clamp(static_cast<int>((poly.min.y - lo.y) / bucketSize_), 0, bucketsZ_ - 1);
    x1 = std::clamp(static_cast<int>((poly.max.x - lo.x) / bucketSize_), 0, bucketsX_ - 1);
    z1 = std::clamp(static_cast<int>((poly.max.y - lo.y) / bucketSize_), 0, bucketsZ_ - 1);
  };
  std::vector<int> count(static_cast<size_t>(bucketsX_) * bucketsZ_ + 1, 0);
  int x0, z0, x1, z1;
  for (const Poly& poly : polys_) {
    cellRange(poly, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++count[static_cast<size_t>(z) * bucketsX_ + x + 1];
  }
  // Counts sit one slot up, so the sum leaves each bucket's start in its own slot: buckets of 2, 0
  // and 3 polygons go from 0, 2, 0, 3 to 0, 2, 2, 5.
  for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
  // Copied before the fill, which advances count as its write position.
  bucketStart_ = count;
  bucketPolys_.assign(static_cast<size_t>(count.back()), 0);
  for (size_t p = 0; p < polys_.size(); ++p) {
    cellRange(polys_[p], x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        bucketPolys_[static_cast<size_t>(count[static_cast<size_t>(z) * bucketsX_ + x]++)] = static_cast<int>(p);
  }
}

// Calls fn with candidates only, and a polygon lying over several buckets may come up repeatedly,
// so callers must test each one and not depend on order or on single visits.
template <class Fn>
void NavMeshData::ForPolysNear(glm::dvec2 min, glm::dvec2 max, Fn&& fn) const {
  if (bucketsX_ == 0) return;
  auto cell = [&](double v, double origin, int count) {
    // Clamped as a double before the cast, because Nearest can pass coordinates near 1e30, which
    // do not fit an int.
    return static_cast<int>(std::clamp(std::floor((v - origin) / bucketSize_), 0.0, static_cast<double>(count - 1)));
  };
  const int x0 = cell(min.x, bucketOrigin_.x, bucketsX_), x1 = cell(max.x, bucketOrigin_.x, bucketsX_);
  const int z0 = cell(min.y, bucketOrigin_.y, bucketsZ_), z1 = cell(max.y, bucketOrigin_.y, bucketsZ_);
  // With at least as many buckets to visit as there are polygons, a plain loop is no more work and
  // visits each polygon once.
  if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) >= static_cast<long long>(polys_.size())) {
    for (int p = 0; p < polyCount(); ++p) fn(p);
    return;
  }
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t b = static_cast<size_t>(z) * bucketsX_ + x;
      for (int i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i) fn(bucketPolys_[static_cast<size_t>(i)]);
    }
}

// A point is inside a convex counter-clockwise polygon when it is not to the right of any edge.
// Orient grows with the edge's length, so the tolerance is scaled by it to stay a distance: an
// edge 10 long allows -1e-6.
bool NavMeshData::Contains(int poly, glm::dvec2 p) const {
  const Poly& pl = polys_[poly];
  if (p.x < pl.min.x - kInsideTolerance || p.x > pl.max.x + kInsideTolerance || p.y < pl.min.y - kInsideTolerance ||
      p.y > pl.max.y + kInsideTolerance)
    return false;
  for (int i = 0; i < pl.edgeCount; ++i) {
    const int e = pl.firstEdge + i;
    const glm::dvec2 a = verts_[edgeVert_[e]], b = verts_[edgeVert_[edgeNext_[e]]];
    if (Orient(a, b, p) < -kInsideTolerance * Length(b - a)) return false;
  }
  return true;
}

// On a shared edge several polygons contain p; the lowest index wins, whatever order the buckets
// give.
int NavMeshData::Locate(glm::dvec2 p) const {
  int found = -1;
  ForPolysNear(p, p, [&](int poly) {
    if ((found < 0 || poly < found) && Contains(poly, p)) found = poly;
  });
  return found;
}

glm::dvec2 NavMeshData::ClosestInPoly(int poly, glm::dvec2 p) const {
  if (Contains(poly, p)) return p;
  const Poly& pl = polys_[poly];
  glm::dvec2 best = verts_[edgeVert_[pl.firstEdge]];
  double bestDist = std::numeric_limits<double>::max();
  for (int i = 0; i < pl.edgeCount; ++i) {
    const int e = pl.firstEdge + i;
    const glm::dvec2 q = ClosestOnSegment(p, verts_[edgeVert_[e]], verts_[edgeVert_[edgeNext_[e]]]);
    const double d = Distance(p, q);
    if (d < bestDist) {
      bestDist = d;
      best = q;
    }
  }
  return best;
}

bool NavMeshData::Nearest(glm::vec3 p, float maxDistance, int component, NavPoint& out, float* distance) const {
  const glm::dvec2 ground(p.x, p.z);
  // Any non-finite limit becomes a huge finite one, so the search box can still be computed.
  const double reach = std::isfinite(maxDistance) ? static_cast<double>(maxDistance) : 1e30;
  double best = reach;
  int bestPoly = -1;
  glm::dvec2 bestPoint(0.0);
  ForPolysNear(ground - glm::dvec2(reach), ground + glm::dvec2(reach), [&](int poly) {
    if (component >= 0 && polys_[poly].component != component) return;
    const glm::dvec2 q = ClosestInPoly(poly, ground);
    const double dy = static_cast<double>(p.y) - polys_[poly].y;
    const double d = std::sqrt(Dot(q - ground, q - ground) + dy * dy);
    // The bestPoly < 0 case admits a point exactly at the limit, which d < best would refuse. A
    // polygon 3 away on the ground and 4 below is at distance 5. Ties go to the lower index, and
    // out stays untouched when nothing qualifies.
    if (d <= reach && (bestPoly < 0 || d < best || (d == best && poly < bestPoly))) {
      best = d;
      bestPoly = poly;
      bestPoint = q;
    }
  });
  if (bestPoly < 0) return false;
  out = {bestPoint, bestPoly};
  if (distance) *distance = static_cast<float>(best);
  return true;
}

NavPoint NavMeshData::MoveAlongSurface(NavPoint from, glm::dvec2 to) const {
  if (from.poly < 0) return from;
  if (Contains(from.poly, to)) return {to, from.poly};
  // Search the polygons reachable inside the circle spanned by the move; the result is the target when it lies in one
  // of them, otherwise the closest point to it on their walls (which slides the mover along the wall).
  const glm::dvec2 centre = (from.p + to) * 0.5;
  const double radius = Distance(from.p, to) * 0.5 + 1e-3;  // the slack takes in polygons met at a vertex
  constexpr int kMaxVisited = 32;
  // Doubles as the queue of a breadth-first search: entries from head to count still wait. Once it
  // is full no more polygons are added, and the answer comes from those already in it.
  int visited[kMaxVisited];
  int count = 0, head = 0;
  visited[count++] = from.poly;
  // If the search meets no wall and does not reach the target, the mover stays where it was.
  NavPoint best = from;
  double bestDist = std::numeric_limits<double>::max();
  while (head < count) {
    const int poly = visited[head++];
    if (Contains(poly, to)) return {to, poly};
    const Poly& pl = polys_[poly];
    for (int i = 0; i < pl.edgeCount; ++i) {
      const int e = pl.firstEdge + i;
      const glm::dvec2 a = verts_[edgeVert_[e]], b = verts_[edgeVert_[edgeNext_[e]]];
      const int n = edgeNbr_[e];
      if (n < 0) {
        const glm::dvec2 q = ClosestOnSegment(to, a, b);
        const double d = Distance(q, to);
        if (d < bestDist) {
          bestDist = d;
          best = {q, poly};
        }
      } else if (count < kMaxVisited && DistanceToSegment(centre, a, b) <= radius &&
                 std::find(visited, visited + count, n) == visited + count) {
        visited[count++] = n;
      }
    }
  }
  return best;
}

}  // namespace engine
