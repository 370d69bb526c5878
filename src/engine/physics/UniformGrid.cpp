/*
 * Files ids under the hashed grid cells their bounds cover and gathers those near a query box. Set
 * works out the cell range and refiles an id only when that range or its large status changes. Ids
 * covering too many cells, or with non-finite bounds, go to a separate list that Query scans in
 * full. Query marks ids with a stamp so one spanning several cells is tested once; those marks
 * change even in const calls, so two queries on one grid must not run at the same time.
 */
#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};
constexpr float kCoordinateLimit = 1e6f;  // cells further out than this are folded onto the edge
}  // namespace

UniformGrid::UniformGrid(float cellSize, int largeCellLimit)
    : cellSize_(cellSize), inverseCell_(1.f / cellSize), largeCellLimit_(largeCellLimit) {
  // The capacity must be a power of two, since capacity - 1 serves as the probe mask; doubling
  // keeps it so.
  Rehash(256);
}

glm::ivec3 UniformGrid::CellOf(glm::vec3 p) const {
  glm::ivec3 c;
  for (int i = 0; i < 3; ++i) {
    float v = std::floor(p[i] * inverseCell_);
    // Clamping comes before the cast because converting an out-of-range float to int is undefined.
    // A NaN ends up at the upper limit, as fmin returns its other operand.
    c[i] = static_cast<int>(std::fmax(-kCoordinateLimit, std::fmin(kCoordinateLimit, v)));
  }
  return c;
}

std::uint64_t UniformGrid::Key(glm::ivec3 c) {
  // Each coordinate keeps its low 21 bits, which hold -1048576 to 1048575. CellOf stays within a
  // million either way, so distinct cells get distinct keys, and the unused top bit keeps every
  // key different from kEmptyKey.
  auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFFu); };
  return (part(c.x) << 42) | (part(c.y) << 21) | part(c.z);
}

int UniformGrid::FindCell(glm::ivec3 c) const {
  std::uint64_t key = Key(c);
  std::size_t mask = keys_.size() - 1;
  // Linear probing ends because FindOrAddCell keeps at least half the table free.
  for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return slots_[i];
    if (keys_[i] == kEmptyKey) return -1;
  }
}

int UniformGrid::FindOrAddCell(glm::ivec3 c) {
  // Growth must come before the mask and probe position are computed. With 256 slots, 128 cells
  // fit and the next call doubles the table.
  if ((cells_.size() + 1) * 2 > keys_.size()) Rehash(keys_.size() * 2);
  std::uint64_t key = Key(c);
  std::size_t mask = keys_.size() - 1;
  for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 40 & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return slots_[i];
    if (keys_[i] == kEmptyKey) {
      keys_[i] = key;
      slots_[i] = static_cast<int>(cells_.size());
      cells_.emplace_back();
      // This range only grows, even when cells are emptied, and bounds the cells that queries
      // visit.
      usedLo_ = glm::min(usedLo_, c);
      usedHi_ = glm::max(usedHi_, c);
      return slots_[i];
    }
  }
}

void UniformGrid::Rehash(std::size_t capacity) {
  std::vector<std::uint64_t> oldKeys = std::move(keys_);
  std::vector<int> oldSlots = std::move(slots_);
  keys_.assign(capacity, kEmptyKey);
  slots_.assign(capacity, -1);
  std::size_t mask = capacity - 1;
  for (std::size_t k = 0; k < oldKeys.size(); ++k) {
    if (oldKeys[k] == kEmptyKey) continue;
    std::size_t i = (oldKeys[k] * 0x9E3779B97F4A7C15ull) >> 40 & mask;
    while (keys_[i] != kEmptyKey) i = (i + 1) & mask;
    // Only the index moves, so cells_ and its contents stay where they are.
    keys_[i] = oldKeys[k];
    slots_[i] = oldSlots[k];
  }
}

void UniformGrid::Set(int id, const Aabb& bounds) {
  auto index = static_cast<std::size_t>(id);
  if (index >= entries_.size()) {
    entries_.resize(index + 1);
    stamps_.resize(index + 1, 0u);
  }
  Entry& e = entries_[index];
  glm::ivec3 lo = CellOf(bounds.min), hi = CellOf(bounds.max);
  bool finite = std::isfinite(bounds.min.x + bounds.min.y + bounds.min.z + bounds.max.x + bounds.max.y + bounds.max.z);
  glm::ivec3 span = hi - lo + glm::ivec3(1);
  // With a limit of 64, a 4 by 4 by 4 span goes into cells and 5 by 4 by 4 counts as large. The
  // product needs 64 bits: clamped spans reach 2000001 per axis.
  bool large = !finite || static_cast<long long>(span.x) * span.y * span.z > largeCellLimit_;
  if (e.present && e.large == large && (large || (e.lo == lo && e.hi == hi))) {
    e.bounds = bounds;
    return;
  }
  // Unfile reads the old range and large flag, so it must run before they are overwritten.
  if (e.present) Unfile(id, e);
  e.bounds = bounds;
  e.lo = lo;
  e.hi = hi;
  e.large = large;
  File(id, e);
}

void UniformGrid::Remove(int id) {
  auto index = static_cast<std::size_t>(id);
  if (index >= entries_.size() || !entries_[index].present) return;
  Unfile(id, entries_[index]);
}

void UniformGrid::Unfile(int id, Entry& e) {
  e.present = false;
  if (e.large) {
    large_.erase(std::find(large_.begin(), large_.end(), id));
    return;
  }
  for (int x = e.lo.x; x <= e.hi.x; ++x)
    for (int y = e.lo.y; y <= e.hi.y; ++y)
      for (int z = e.lo.z; z <= e.hi.z; ++z) {
        // FindCell cannot fail here: File created every cell in this range and cells are never
        // removed. The last id fills the gap, as order within a cell does not matter to Query.
        std::vector<int>& cell = cells_[static_cast<std::size_t>(FindCell({x, y, z}))];
        auto it = std::find(cell.begin(), cell.end(), id);
        *it = cell.back();
        cell.pop_back();
      }
}

void UniformGrid::File(int id, Entry& e) {
  e.present = true;
  if (e.large) {
    large_.push_back(id);
    std::sort(large_.begin(), large_.end());
    return;
  }
  for (int x = e.lo.x; x <= e.hi.x; ++x)
    for (int y = e.lo.y; y <= e.hi.y; ++y)
      for (int z = e.lo.z; z <= e.hi.z; ++z) cells_[static_cast<std::size_t>(FindOrAddCell({x, y, z}))].push_back(id);
}

bool UniformGrid::Stamp(int id) const {
  std::uint32_t& s = stamps_[static_cast<std::size_t>(id)];
  if (s == stamp_) return false;
  s = stamp_;
  return true;
}

void UniformGrid::Query(const Aabb& box, std::vector<int>& out) const {
  out.clear();
  ++stamp_;
  // After the counter wraps, old marks could equal a new stamp and hide ids. Clearing them and
  // restarting at 1 keeps 0 for ids not yet seen.
  if (stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  // Large ids need no stamp: each is listed once here and sits in no cell.
  for (int id : large_)
    if (entries_[static_cast<std::size_t>(id)].bounds.Overlaps(box)) out.push_back(id);
  // Clipping to the used range keeps a huge box from walking empty space. Before anything is filed
  // in a cell the range is inverted, so the loops do not run.
  glm::ivec3 lo = glm::max(CellOf(box.min), usedLo_), hi = glm::min(CellOf(box.max), usedHi_);
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) {
        int cell = FindCell({x, y, z});
        if (cell < 0) continue;
        for (int id : cells_[static_cast<std::size_t>(cell)])
          if (Stamp(id) && entries_[static_cast<std::size_t>(id)].bounds.Overlaps(box)) out.push_back(id);
      }
  std::sort(out.begin(), out.end());
}

}  // namespace engine
