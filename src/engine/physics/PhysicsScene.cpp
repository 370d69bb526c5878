/*
 * Stores bodies and colliders in slots addressed by integer id and files collider bounds in a
 * uniform grid, which narrows down overlap tests and ray casts. Each body lists its colliders and
 * each collider names its body; the add, remove and set methods keep the two sides in agreement.
 * Step solves the moving bodies, then finds overlapping trigger pairs and compares them with the
 * previous step's to produce events. Freed ids are reused, so removal has to clear every trace of
 * the old owner.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/physics/ShapeCollision.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

namespace {

// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key and sorting orders
// pairs by first id, then second.
std::uint64_t PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}
int PairFirst(std::uint64_t key) { return static_cast<int>(key >> 32); }
int PairSecond(std::uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

// Returns the most recently freed slot if there is one. A reused slot still holds its old
// contents, so the caller must reset it.
template <class T>
int TakeSlot(std::vector<T>& slots, std::vector<int>& freeList) {
  if (!freeList.empty()) {
    int id = freeList.back();
    freeList.pop_back();
    return id;
  }
  slots.emplace_back();
  return static_cast<int>(slots.size()) - 1;
}

}  // namespace

PhysicsScene::PhysicsScene(const Settings& settings) : settings_(settings), grid_(settings.cellSize) {}

int PhysicsScene::AddBody(const BodyState& state) {
  int id = TakeSlot(bodies_, freeBodies_);
  // Taken after TakeSlot, which may grow the vector and move its elements.
  Body& b = bodies_[static_cast<std::size_t>(id)];
  b.state = state;
  b.colliders.clear();
  b.alive = true;
  return id;
}

// The body's colliders stay in the scene and become static. A second call does nothing, which
// keeps the id from entering the free list twice.
void PhysicsScene::RemoveBody(int id) {
  Body& b = bodies_[static_cast<std::size_t>(id)];
  if (!b.alive) return;
  for (int c : b.colliders) colliders_[static_cast<std::size_t>(c)].state.body = -1;
  b.colliders.clear();
  b.alive = false;
  freeBodies_.push_back(id);
}

bool PhysicsScene::colliderAlive(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < colliders_.size() && colliders_[static_cast<std::size_t>(id)].alive;
}

// Keeps the list sorted by id, which DetachFromBody relies on for its binary search. A negative
// body means static and has no list.
void PhysicsScene::AttachToBody(int collider, int body) {
  if (body < 0) return;
  auto& list = bodies_[static_cast<std::size_t>(body)].colliders;
  list.insert(std::lower_bound(list.begin(), list.end(), collider), collider);
}

void PhysicsScene::DetachFromBody(int collider, int body) {
  if (body < 0) return;
  auto& list = bodies_[static_cast<std::size_t>(body)].colliders;
  auto it = std::lower_bound(list.begin(), list.end(), collider);
  if (it != list.end() && *it == collider) list.erase(it);
}

// Must run after every change of shape. Empty shapes are kept out of the grid, so queries do not
// come across them.
void PhysicsScene::FileInGrid(int id) {
  const ColliderState& s = colliders_[static_cast<std::size_t>(id)].state;
  if (s.shape.empty) {
    grid_.Remove(id);
  } else {
    grid_.Set(id, s.shape.bounds);
  }
}

int PhysicsScene::AddCollider(const ColliderState& state) {
  // The cell size follows the settings until the first collider is filed (a scene of big trigger areas asks for
  // bigger cells before it adds any).
  if (colliders_.size() == freeColliders_.size() && grid_.cellSize() != settings_.cellSize)
    grid_ = UniformGrid(settings_.cellSize);
  int id = TakeSlot(colliders_, freeColliders_);
  Slot& slot = colliders_[static_cast<std::size_t>(id)];
  slot.alive = true;
  slot.state = state;
  // A body that is already gone leaves the collider static, so no live collider refers to a dead
  // slot.
  if (state.body >= 0 && !bodies_[static_cast<std::size_t>(state.body)].alive) slot.state.body = -1;
  AttachToBody(id, slot.state.body);
  FileInGrid(id);
  return id;
}

// Partners of pairs that were still overlapping go to `ended`, if given; the next step sends no
// Exit for them because the pairs are dropped here.
void PhysicsScene::RemoveCollider(int id, std::vector<int>* ended) {
  if (!colliderAlive(id)) return;
  Slot& slot = colliders_[static_cast<std::size_t>(id)];
  DetachFromBody(id, slot.state.body);
  grid_.Remove(id);
  slot.alive = false;
  slot.state = {};
  freeColliders_.push_back(id);
  // Compacts in place and keeps the sorted order that the event merge needs. Leaving a pair behind
  // would hand it to the next collider that gets this id.
  auto keep = pairs_.begin();
  for (std::uint64_t key : pairs_) {
    int a = PairFirst(key), b = PairSecond(key);
    if (a == id || b == id) {
      if (ended) ended->push_back(a == id ? b : a);
    } else {
      *keep++ = key;
    }
  }
  pairs_.erase(keep, pairs_.end());
}

void PhysicsScene::SetCollider(int id, const ColliderState& state) {
  Slot& slot = colliders_[static_cast<std::size_t>(id)];
  int body = state.body >= 0 && bodies_[static_cast<std::size_t>(state.body)].alive ? state.body : -1;
  // The lists are touched only when the body really changes; the usual per-step update just
  // replaces state and bounds.
  if (body != slot.state.body) {
    DetachFromBody(id, slot.state.body);
    AttachToBody(id, body);
  }
  slot.state = state;
  slot.state.body = body;
  FileInGrid(id);
}

void PhysicsScene::SetColliderLayer(int id, int layer) {
  if (colliderAlive(id)) colliders_[static_cast<std::size_t>(id)].state.layer = layer;
}

void PhysicsScene::Step(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const Body& b = bodies_[i];
    // Kinematic bodies are not solved, but their colliders still take part in the trigger search.
    if (b.alive && !b.state.kinematic) SolveBody(static_cast<int>(i), dt);
  }
  FindTriggerPairs();
}

void PhysicsScene::FindTriggerPairs() {
  nextPairs_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Slot& self = colliders_[i];
    const ColliderState& s = self.state;
    // Pairs need a body on at least one side, so only colliders on bodies look for partners.
    if (!self.alive || s.body < 0 || s.shape.empty) continue;
    int id = static_cast<int>(i);
    grid_.Query(s.shape.bounds, candidates_);
    for (int other : candidates_) {
      if (other == id) continue;
      const ColliderState& o = colliders_[static_cast<std::size_t>(other)].state;
      // With 3 and 8 both on bodies, the pair is taken when 3 looks and skipped when 8 does. A
      // static partner never looks, so it is accepted whatever its id.
      if (o.body >= 0 && other < id) continue;  // found from the other side already
      if (!s.trigger && !o.trigger) continue;
      if (o.body == s.body) continue;  // parts of one body never pair
      if (!matrix_.Meets(s.layer, o.layer)) continue;
      if (!ShapeCollision::Overlap(s.shape, o.shape)) continue;
      nextPairs_.push_back(PairKey(id, other));
    }
  }
  // The merge below walks both lists in step and needs them in the same order.
  std::sort(nextPairs_.begin(), nextPairs_.end());

  // Stay is reported on every step a pair overlaps, the step it begins included.
  events_.clear();
  std::size_t p = 0, n = 0;
  // The smaller key is handled first. Old pairs A, B against new pairs B, C give Exit A, Stay B,
  // then Enter and Stay for C.
  while (p < pairs_.size() || n < nextPairs_.size()) {
    if (n == nextPairs_.size() || (p < pairs_.size() && pairs_[p] < nextPairs_[n])) {
      events_.push_back({PairFirst(pairs_[p]), PairSecond(pairs_[p]), TriggerPhase::Exit});
      ++p;
    } else if (p == pairs_.size() || nextPairs_[n] < pairs_[p]) {
      events_.push_back({PairFirst(nextPairs_[n]), PairSecond(nextPairs_[n]), TriggerPhase::Enter});
      events_.push_back({PairFirst(nextPairs_[n]), PairSecond(nextPairs_[n]), TriggerPhase::Stay});
      ++n;
    } else {
      events_.push_back({PairFirst(nextPairs_[n]), PairSecond(nextPairs_[n]), TriggerPhase::Stay});
      ++p;
      ++n;
    }
  }
  // This step's pairs become the old ones for the next; the other buffer is cleared and reused
  // there.
  pairs_.swap(nextPairs_);
}

bool PhysicsScene::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RayHitInfo& hit) const {
  // Refuses NaN as well as negative distances; infinity passes.
  if (!(maxDistance >= 0.f)) return false;
  int best = -1;
  float bestDistance = maxDistance;
  // Lowering `limit` on a hit shortens the rest of the search, as later casts are given the new
  // limit.
  grid_.Traverse(origin, direction, maxDistance, [&](int id, float& limit) {
    const Slot& slot = colliders_[static_cast<std::size_t>(id)];
    if (!slot.alive || (layerMask & (std::uint32_t{1} << (slot.state.layer & 31))) == 0) return;
    float d = 0.f;
    if (!ShapeRaycast::Cast(slot.state.shape, origin, direction, limit, d)) return;
    // The first hit counts even at exactly maxDistance. Equal distances go to the lower id, so the
    // order in which the grid visits colliders does not decide between them.
    if (best < 0 || d < bestDistance || (d == bestDistance && id < best)) {
      best = id;
      bestDistance = d;
      limit = d;
    }
  });
  if (best < 0) return false;
  hit.collider = best;
  hit.distance = bestDistance;
  // The distance is used as a multiple of `direction`, so it is in world units only when that is
  // of unit length.
  hit.point = origin + direction * bestDistance;
  return true;
}

}  // namespace engine
