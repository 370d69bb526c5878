#pragma once
// Generated stage maps for the navigation tests (and the reference search the path tests compare against): a
// grid-authored layout of rooms and corridors, and an open field strewn with box obstacles. Deterministic per seed
// on every toolchain (own integer generator, no library distributions).
#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <queue>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavGeom.h"
#include "engine/nav/NavMeshData.h"

namespace navtest {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<std::uint32_t>(s_ >> 16);
  }
  int Int(int lo, int hiExclusive) {
    return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo));
  }
  float Float(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 1000001u) / 1000000.f; }

 private:
  std::uint64_t s_;
};

struct TestMap {
  engine::NavBuildInput input;
  glm::vec2 min{0.f}, max{0.f};  // floor bounds
};

// A floor the size of the grid plus one wall box per run of wall cells ('#'), 3 units tall. Rows are z, columns x.
inline TestMap FromRows(const std::vector<const char*>& rows, float cell = 1.f) {
  TestMap map;
  const int depth = static_cast<int>(rows.size());
  int width = 0;
  while (rows[0][width]) ++width;
  map.input.AddFloor(0.f, 0.f, width * cell, depth * cell, 0.f);
  for (int k = 0; k < depth; ++k)
    for (int i = 0; i < width;) {
      if (rows[k][i] != '#') {
        ++i;
        continue;
      }
      int end = i;
      while (end < width && rows[k][end] == '#') ++end;
      map.input.AddObstacle({i * cell, -0.5f, k * cell}, {end * cell, 3.f, (k + 1) * cell});
      i = end;
    }
  map.max = {width * cell, depth * cell};
  return map;
}

// Rooms and corridors on a grid (1-unit cells): an outer wall, a few interior walls with doorways, and pillars.
inline TestMap RoomsMap(std::uint64_t seed, int width = 30, int depth = 20) {
  Rng rng(seed);
  std::vector<std::vector<char>> g(static_cast<size_t>(depth), std::vector<char>(static_cast<size_t>(width), '.'));
  for (int i = 0; i < width; ++i) g[0][i] = g[depth - 1][i] = '#';
  for (int k = 0; k < depth; ++k) g[k][0] = g[k][width - 1] = '#';
  // Vertical walls with two doors each, then horizontal walls with one door per room span.
  std::vector<int> xs;
  for (int x = 7 + rng.Int(0, 3); x < width - 5; x += 7 + rng.Int(0, 3)) xs.push_back(x);
  for (int x : xs) {
    for (int k = 1; k < depth - 1; ++k) g[k][x] = '#';
    for (int d = 0; d < 2; ++d) {
      const int door = rng.Int(1, depth - 3);
      const int w = rng.Int(2, 4);
      for (int k = door; k < std::min(depth - 1, door + w); ++k) g[k][x] = '.';
    }
  }
  const int z = depth / 2 + rng.Int(-2, 3);
  int from = 1;
  xs.push_back(width - 1);
  for (int x : xs) {
    for (int i = from; i < x; ++i) g[z][i] = '#';
    const int door = rng.Int(from, std::max(from + 1, x - 3));
    for (int i = door; i < std::min(x, door + rng.Int(2, 4)); ++i) g[z][i] = '.';
    from = x + 1;
  }
  for (int p = 0; p < width * depth / 60; ++p) {
    const int i = rng.Int(2, width - 2), k = rng.Int(2, depth - 2);
    g[k][i] = '#';
  }
  std::vector<std::vector<char>> rowsOwned = g;
  for (auto& row : rowsOwned) row.push_back(0);
  std::vector<const char*> rows;
  for (auto& row : rowsOwned) rows.push_back(row.data());
  return FromRows(rows);
}

// An open size x size floor with `count` box obstacles of 1 to 4 units a side.
inline TestMap ObstacleField(std::uint64_t seed, float size = 60.f, int count = 50) {
  Rng rng(seed);
  TestMap map;
  map.input.AddFloor(0.f, 0.f, size, size, 0.f);
  for (int i = 0; i < count; ++i) {
    const float w = rng.Float(1.f, 4.f), d = rng.Float(1.f, 4.f);
    const float x = rng.Float(0.f, size - w), z = rng.Float(0.f, size - d);
    map.input.AddObstacle({x, 0.f, z}, {x + w, 2.5f, z + d});
  }
  map.max = {size, size};
  return map;
}

inline double PathLength(const std::vector<glm::dvec2>& corners) {
  double len = 0.0;
  for (size_t i = 1; i < corners.size(); ++i) len += engine::navgeom::Distance(corners[i - 1], corners[i]);
  return len;
}

// Exact shortest paths by brute force: a visibility graph over the mesh's wall corners, with straight-line visibility
// decided against every wall edge. Slow, obviously right; the reference the search is held to.
class ReferencePaths {
 public:
  explicit ReferencePaths(const engine::NavMeshData& mesh) : mesh_(mesh) {
    for (int p = 0; p < mesh.polyCount(); ++p) {
      const auto& poly = mesh.poly(p);
      for (int i = 0; i < poly.edgeCount; ++i) {
        const int e = poly.firstEdge + i;
        if (mesh.edgeNeighbour(e) < 0)
          walls_.push_back({mesh.vertex(mesh.edgeVertex(e)), mesh.vertex(mesh.edgeEnd(e))});
      }
    }
    for (int v = 0; v < mesh.vertexCount(); ++v)
      if (mesh.isCorner(v)) points_.push_back(mesh.vertex(v));
    const size_t n = points_.size();
    visible_.assign(n * n, 0);
    for (size_t a = 0; a < n; ++a)
      for (size_t b = a + 1; b < n; ++b) visible_[a * n + b] = visible_[b * n + a] = Visible(points_[a], points_[b]);
  }

  bool Visible(glm::dvec2 a, glm::dvec2 b) const {
    using namespace engine::navgeom;
    std::vector<double> ts{0.0, 1.0};
    const glm::dvec2 d = b - a;
    const double len2 = Dot(d, d);
    if (len2 < 1e-18) return mesh_.Locate(a) >= 0;
    const glm::dvec2 lo = glm::min(a, b) - glm::dvec2(1e-9), hi = glm::max(a, b) + glm::dvec2(1e-9);
    for (const auto& w : walls_) {
      if (std::max(w.first.x, w.second.x) < lo.x || std::min(w.first.x, w.second.x) > hi.x ||
          std::max(w.first.y, w.second.y) < lo.y || std::min(w.first.y, w.second.y) > hi.y)
        continue;
      const int s1 = Side(a, b, w.first), s2 = Side(a, b, w.second);
      const int s3 = Side(w.first, w.second, a), s4 = Side(w.first, w.second, b);
      if (s1 * s2 < 0 && s3 * s4 < 0) return false;  // crosses a wall
      for (glm::dvec2 p : {w.first, w.second})
        if (Side(a, b, p) == 0) ts.push_back(std::clamp(Dot(p - a, d) / len2, 0.0, 1.0));
    }
    std::sort(ts.begin(), ts.end());
    for (size_t i = 1; i < ts.size(); ++i) {
      if (ts[i] - ts[i - 1] < 1e-9) continue;
      if (mesh_.Locate(a + d * ((ts[i] + ts[i - 1]) * 0.5)) < 0) return false;
    }
    return mesh_.Locate(a) >= 0 && mesh_.Locate(b) >= 0;
  }

  // Length of the shortest path, or a negative value when there is none.
  double Shortest(glm::dvec2 s, glm::dvec2 g, std::vector<glm::dvec2>* path = nullptr) const {
    if (path) *path = {s, g};
    if (Visible(s, g)) return engine::navgeom::Distance(s, g);
    const size_t n = points_.size();
    std::vector<double> dist(n + 1, std::numeric_limits<double>::infinity());
    std::vector<size_t> from(n + 1, n + 1);
    std::vector<char> fromStart(n), toGoal(n), done(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      fromStart[i] = Visible(s, points_[i]);
      toGoal[i] = Visible(points_[i], g);
      if (fromStart[i]) dist[i] = engine::navgeom::Distance(s, points_[i]);
    }
    // Dijkstra; index n is the goal.
    for (;;) {
      size_t best = n + 1;
      for (size_t i = 0; i <= n; ++i)
        if (!done[i] && dist[i] < std::numeric_limits<double>::infinity() && (best > n || dist[i] < dist[best]))
          best = i;
      if (best > n) return -1.0;
      if (best == n) {
        if (path) {
          path->assign(1, g);
          for (size_t at = from[n]; at < n; at = from[at]) path->push_back(points_[at]);
          path->push_back(s);
          std::reverse(path->begin(), path->end());
        }
        return dist[n];
      }
      done[best] = 1;
      for (size_t j = 0; j < n; ++j)
        if (!done[j] && visible_[best * n + j] &&
            dist[best] + engine::navgeom::Distance(points_[best], points_[j]) < dist[j]) {
          dist[j] = dist[best] + engine::navgeom::Distance(points_[best], points_[j]);
          from[j] = best;
        }
      if (toGoal[best] && dist[best] + engine::navgeom::Distance(points_[best], g) < dist[n]) {
        dist[n] = dist[best] + engine::navgeom::Distance(points_[best], g);
        from[n] = best;
      }
    }
  }

 private:
  const engine::NavMeshData& mesh_;
  std::vector<std::pair<glm::dvec2, glm::dvec2>> walls_;
  std::vector<glm::dvec2> points_;
  std::vector<char> visible_;
};

// A random point on the mesh (uniform over polygons, then over the polygon's bounds until inside).
inline engine::NavPoint RandomPoint(const engine::NavMeshData& mesh, Rng& rng) {
  for (;;) {
    const int p = rng.Int(0, mesh.polyCount());
    const auto& poly = mesh.poly(p);
    const glm::dvec2 q(rng.Float(static_cast<float>(poly.min.x), static_cast<float>(poly.max.x)),
                       rng.Float(static_cast<float>(poly.min.y), static_cast<float>(poly.max.y)));
    if (mesh.Contains(p, q)) return {q, p};
  }
}

}  // namespace navtest
