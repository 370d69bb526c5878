#pragma once
// The broad phase: colliders filed by their bounds under the cells of a uniform grid (a hash of cell coordinates, so
// the world needs no fixed size). Moving an entry costs only the cells it leaves and enters, so a step costs time in
// proportion to the bodies that move. Entries that would span very many cells (floors, long walls) are kept aside in
// a short list every query checks. Owned by the physics scene; ids are the scene's collider slots.
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class UniformGrid {
 public:
  explicit UniformGrid(float cellSize = 2.f, int largeCellLimit = 64);

  float cellSize() const { return cellSize_; }
  // Files `id` under `bounds`, moving it when it is already filed.
  void Set(int id, const Aabb& bounds);
  void Remove(int id);

  // Every filed id whose bounds may touch `box`, ascending, each once (appended to `out`, which is cleared first).
  void Query(const Aabb& box, std::vector<int>& out) const;

  // Walks the cells along a ray (unit direction) nearest first and calls visit(id, limit) once per id that may lie on
  // it; the visitor lowers `limit` to the distance of its best hit so far, and the walk stops past it.
  template <class Visit>
  void Traverse(glm::vec3 origin, glm::vec3 direction, float maxDistance, Visit&& visit) const;

 private:
  struct Entry {
    Aabb bounds;
    glm::ivec3 lo{0}, hi{0};
    bool present = false;
    bool large = false;
  };

  glm::ivec3 CellOf(glm::vec3 p) const;
  static std::uint64_t Key(glm::ivec3 c);
  int FindCell(glm::ivec3 c) const;
  int FindOrAddCell(glm::ivec3 c);
  void Rehash(std::size_t capacity);
  void Unfile(int id, Entry& e);
  void File(int id, Entry& e);
  bool Stamp(int id) const;
  template <class Visit>
  bool VisitCell(glm::ivec3 c, float& limit, Visit& visit) const;

  float cellSize_;
  float inverseCell_;
  int largeCellLimit_;
  std::vector<Entry> entries_;
  std::vector<int> large_;
  // Open-addressed table from cell coordinates to an index into cells_; cells are never removed, only emptied.
  std::vector<std::uint64_t> keys_;
  std::vector<int> slots_;
  std::vector<std::vector<int>> cells_;
  glm::ivec3 usedLo_{std::numeric_limits<int>::max()};
  glm::ivec3 usedHi_{std::numeric_limits<int>::min()};
  mutable std::vector<std::uint32_t> stamps_;
  mutable std::uint32_t stamp_ = 0;
};

template <class Visit>
bool UniformGrid::VisitCell(glm::ivec3 c, float& limit, Visit& visit) const {
  int cell = FindCell(c);
  if (cell < 0) return false;
  for (int id : cells_[static_cast<std::size_t>(cell)])
    if (Stamp(id)) visit(id, limit);
  return true;
}

template <class Visit>
void UniformGrid::Traverse(glm::vec3 origin, glm::vec3 direction, float maxDistance, Visit&& visit) const {
  ++stamp_;
  if (stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  float limit = maxDistance;
  for (int id : large_)
    if (Stamp(id)) visit(id, limit);
  if (usedLo_.x > usedHi_.x) return;

  // Clip the ray to the block of cells that ever held anything.
  glm::vec3 boxLo = glm::vec3(usedLo_) * cellSize_;
  glm::vec3 boxHi = glm::vec3(usedHi_ + glm::ivec3(1)) * cellSize_;
  float t0 = 0.f, t1 = limit;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] == 0.f) {
      if (origin[i] < boxLo[i] || origin[i] > boxHi[i]) return;
      continue;
    }
    float inv = 1.f / direction[i];
    float a = (boxLo[i] - origin[i]) * inv, b = (boxHi[i] - origin[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
    if (t0 > t1) return;
  }
  glm::ivec3 cell = glm::clamp(CellOf(origin + direction * t0), usedLo_, usedHi_);
  glm::ivec3 step(0);
  glm::vec3 next(std::numeric_limits<float>::max()), delta(std::numeric_limits<float>::max());
  for (int i = 0; i < 3; ++i) {
    if (direction[i] > 0.f) {
      step[i] = 1;
      next[i] = (static_cast<float>(cell[i] + 1) * cellSize_ - origin[i]) / direction[i];
      delta[i] = cellSize_ / direction[i];
    } else if (direction[i] < 0.f) {
      step[i] = -1;
      next[i] = (static_cast<float>(cell[i]) * cellSize_ - origin[i]) / direction[i];
      delta[i] = -cellSize_ / direction[i];
    }
  }
  float entry = t0;
  for (;;) {
    if (entry > limit || entry > t1) return;
    VisitCell(cell, limit, visit);
    int axis = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
    entry = next[axis];
    cell[axis] += step[axis];
    if (cell[axis] < usedLo_[axis] || cell[axis] > usedHi_[axis]) return;
    next[axis] += delta[axis];
  }
}

}  // namespace engine
