#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/nav/NavGeom.h"

namespace engine {

using namespace navgeom;

namespace {
constexpr double kCell = 2.0;         // neighbour grid cell, world units
constexpr double kProgress = 0.2;     // less than this nearer to the destination is no progress (units)
constexpr double kStuckAfter = 1.0;   // seconds without progress before an agent plans again
constexpr int kGhostAfter = 2;        // plans in a row without progress before it walks through the others
constexpr double kGhostFor = 1.5;     // seconds it then ignores them
constexpr double kOffPath = 0.5;      // pushed this far off its path, an agent plans again (units) ...
constexpr double kReplanWait = 0.5;   // ... at most this often (seconds)
constexpr double kSameTarget = 1e-4;  // a destination this close to the current one is the same (units)

}  // namespace

int NavCrowd::Add(const NavAgentParams& params) {
  int id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<int>(agents_.size());
    agents_.emplace_back();
  }
  Agent& a = agents_[static_cast<size_t>(id)];
  a = Agent{};
  a.used = true;
  a.params = params;
  return id;
}

void NavCrowd::Remove(int id) {
  agents_[static_cast<size_t>(id)] = Agent{};
  freeIds_.push_back(id);
}

void NavCrowd::Place(int id, std::shared_ptr<const NavMeshData> mesh, NavPoint at) {
  Agent& a = agents_[static_cast<size_t>(id)];
  a.mesh = std::move(mesh);
  a.at = at;
  a.vel = glm::dvec2(0.0);
  a.ghostTime = 0.0;
  a.stuckTime = 0.0;
  a.corners.clear();
  a.arrived = false;
  if (a.hasTarget) Plan(a);
  a.bestRemaining = Remaining(a);
}

void NavCrowd::Relocate(int id, std::shared_ptr<const NavMeshData> mesh, NavPoint at) {
  Agent& a = agents_[static_cast<size_t>(id)];
  if (a.mesh != mesh || Distance(a.at.p, at.p) > 0.5) {
    Place(id, std::move(mesh), at);
    return;
  }
  a.at = at;
}

void NavCrowd::Unplace(int id) {
  Agent& a = agents_[static_cast<size_t>(id)];
  a.mesh.reset();
  a.corners.clear();
  a.vel = glm::dvec2(0.0);
  a.arrived = false;
}

void NavCrowd::DropMesh(const NavMeshData* mesh) {
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i].used && agents_[i].mesh.get() == mesh) Unplace(static_cast<int>(i));
}

bool NavCrowd::SetDestination(int id, glm::vec3 destination) {
  Agent& a = agents_[static_cast<size_t>(id)];
  const glm::vec3 change = destination - a.requested;
  const bool same = a.hasTarget && change.x * change.x + change.y * change.y + change.z * change.z <
                                       static_cast<float>(kSameTarget * kSameTarget);
  const bool far = !a.hasTarget || std::hypot(destination.x - a.requested.x, destination.z - a.requested.z) > 1.0f;
  a.requested = destination;
  a.hasTarget = true;
  if (!a.mesh) return false;
  if (same && (!a.corners.empty() || a.arrived)) return true;
  Plan(a);
  if (far) {
    a.stuckTime = 0.0;
    a.bestRemaining = Remaining(a);
  }
  return true;
}

void NavCrowd::SetStopped(int id, bool stopped) {
  Agent& a = agents_[static_cast<size_t>(id)];
  if (a.stopped == stopped) return;
  a.stopped = stopped;
  if (stopped) {
    a.vel = glm::dvec2(0.0);
  } else {
    a.stuckTime = 0.0;
    a.bestRemaining = Remaining(a);
  }
}

glm::vec3 NavCrowd::position(int id) const {
  const Agent& a = agents_[static_cast<size_t>(id)];
  const float y = a.mesh && a.at.poly >= 0 ? a.mesh->HeightOf(a.at.poly) : 0.f;
  return {static_cast<float>(a.at.p.x), y, static_cast<float>(a.at.p.y)};
}

glm::vec3 NavCrowd::velocity(int id) const {
  const Agent& a = agents_[static_cast<size_t>(id)];
  return {static_cast<float>(a.vel.x), 0.f, static_cast<float>(a.vel.y)};
}

void NavCrowd::Plan(Agent& a) {
  a.corners.clear();
  a.next = 0;
  a.arrived = false;
  if (!a.mesh || a.at.poly < 0) return;
  // The nearest point of the part of the mesh the agent stands on: unreachable destinations become the closest
  // reachable spot instead of a failed request.
  const int component = a.mesh->poly(a.at.poly).component;
  if (!a.mesh->Nearest(a.requested, std::numeric_limits<float>::infinity(), component, a.target)) {
    a.arrived = true;
    return;
  }
  if (!finder_.FindPath(*a.mesh, a.at.p, a.at.poly, a.target.p, a.target.poly, a.corners))
    a.corners = {a.at.p, a.target.p};
  a.next = 1;
  if (Remaining(a) <= std::max(static_cast<double>(a.params.stoppingDistance), 1e-4)) a.arrived = true;
}

double NavCrowd::Remaining(const Agent& a) const {
  if (a.corners.empty() || a.next >= a.corners.size()) return 0.0;
  double d = Distance(a.at.p, a.corners[a.next]);
  for (size_t k = a.next; k + 1 < a.corners.size(); ++k) d += Distance(a.corners[k], a.corners[k + 1]);
  return d;
}

glm::dvec2 NavCrowd::PreferredVelocity(Agent& a, double dt) {
  const double remaining = Remaining(a);
  if (remaining <= std::max(static_cast<double>(a.params.stoppingDistance), 1e-4)) {
    a.arrived = true;
    return glm::dvec2(0.0);
  }
  // Brake so as to stop at the destination, then aim at the path point one step ahead (corners reached within the
  // step are passed, so the agent walks the path's straight lines and never overshoots the end).
  const double speed =
      std::min(static_cast<double>(a.params.speed), std::sqrt(2.0 * std::max(0.f, a.params.acceleration) * remaining));
  double left = speed * dt;
  glm::dvec2 from = a.at.p;
  size_t k = a.next;
  for (;;) {
    const double d = Distance(from, a.corners[k]);
    if (d >= left || k + 1 == a.corners.size()) {
      const glm::dvec2 carrot = d > 1e-12 ? from + (a.corners[k] - from) * std::min(1.0, left / d) : a.corners[k];
      a.next = k;
      return (carrot - a.at.p) / dt;
    }
    left -= d;
    from = a.corners[k];
    ++k;
  }
}

bool NavCrowd::Ignores(const Agent& a, const Agent& other) const {
  // A standing agent on my destination does not keep me from arriving.
  const double reach = a.params.radius + other.params.radius;
  return !Moving(other) && a.hasTarget && a.mesh && Distance(a.target.p, other.at.p) < reach;
}

void NavCrowd::BuildGrid() {
  glm::dvec2 lo(std::numeric_limits<double>::max()), hi(std::numeric_limits<double>::lowest());
  for (const Agent& a : agents_)
    if (a.used && a.mesh) {
      lo = glm::min(lo, a.at.p);
      hi = glm::max(hi, a.at.p);
    }
  gridX_ = gridZ_ = 0;
  cellStart_.assign(1, 0);
  cellAgents_.clear();
  if (lo.x > hi.x) return;
  gridOrigin_ = lo;
  gridX_ = static_cast<int>((hi.x - lo.x) / kCell) + 1;
  gridZ_ = static_cast<int>((hi.y - lo.y) / kCell) + 1;
  auto cellOf = [&](const Agent& a) {
    return static_cast<size_t>(static_cast<int>((a.at.p.y - lo.y) / kCell) * gridX_ +
                               static_cast<int>((a.at.p.x - lo.x) / kCell));
  };
  cellStart_.assign(static_cast<size_t>(gridX_) * gridZ_ + 1, 0);
  for (const Agent& a : agents_)
    if (a.used && a.mesh) ++cellStart_[cellOf(a) + 1];
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellAgents_.assign(static_cast<size_t>(cellStart_.back()), 0);
  std::vector<int>& fill = ids_;
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i].used && agents_[i].mesh)
      cellAgents_[static_cast<size_t>(fill[cellOf(agents_[i])]++)] = static_cast<int>(i);
}

void NavCrowd::Neighbours(int id, double range, std::vector<int>& out) const {
  out.clear();
  const Agent& a = agents_[static_cast<size_t>(id)];
  if (gridX_ == 0) return;
  auto cell = [&](double v, double origin, int count) {
    return static_cast<int>(std::clamp(std::floor((v - origin) / kCell), 0.0, static_cast<double>(count - 1)));
  };
  const int x0 = cell(a.at.p.x - range, gridOrigin_.x, gridX_), x1 = cell(a.at.p.x + range, gridOrigin_.x, gridX_);
  const int z0 = cell(a.at.p.y - range, gridOrigin_.y, gridZ_), z1 = cell(a.at.p.y + range, gridOrigin_.y, gridZ_);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z) * gridX_ + x;
      for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const int j = cellAgents_[static_cast<size_t>(k)];
        const Agent& b = agents_[static_cast<size_t>(j)];
        if (j != id && b.mesh == a.mesh && Distance(a.at.p, b.at.p) <= range) out.push_back(j);
      }
    }
}

void NavCrowd::Update(float dtIn) {
  if (!(dtIn > 0.f)) return;
  const double dt = dtIn;
  const size_t n = agents_.size();
  BuildGrid();
  maxRadius_ = 0.0;
  for (const Agent& a : agents_)
    if (a.used && a.mesh) maxRadius_ = std::max(maxRadius_, static_cast<double>(a.params.radius));

  // 1. Velocities, all from the same state of the crowd.
  newVel_.assign(n, glm::dvec2(0.0));
  for (size_t i = 0; i < n; ++i) {
    Agent& a = agents_[i];
    if (!a.used || !Moving(a)) continue;
    const glm::dvec2 preferred = PreferredVelocity(a, dt);
    if (a.arrived) continue;
    glm::dvec2 v = a.ghostTime > 0.0 ? preferred : Avoid(static_cast<int>(i), preferred, dt);
    // Speeding up is limited by the acceleration; slowing down is not, so avoidance can brake at once.
    const double want = Length(v), most = Length(a.vel) + std::max(0.f, a.params.acceleration) * dt;
    if (want > most && want > 0.0) v *= most / want;
    newVel_[i] = v;
  }

  // 2. Moves, each kept on the mesh.
  for (size_t i = 0; i < n; ++i) {
    Agent& a = agents_[i];
    if (!a.used || !a.mesh) continue;
    if (newVel_[i] == glm::dvec2(0.0)) {
      a.vel = glm::dvec2(0.0);
      continue;
    }
    const NavPoint end = a.mesh->MoveAlongSurface(a.at, a.at.p + newVel_[i] * dt);
    a.vel = (end.p - a.at.p) / dt;
    a.at = end;
  }

  // 3. Overlaps left over are pushed apart: moving agents share the push, a standing agent is never moved.
  BuildGrid();
  push_.assign(n, glm::dvec2(0.0));
  for (size_t i = 0; i < n; ++i) {
    const Agent& a = agents_[i];
    if (!a.used || !a.mesh || a.ghostTime > 0.0) continue;
    Neighbours(static_cast<int>(i), a.params.radius + maxRadius_, ids_);
    for (int j : ids_) {
      const Agent& b = agents_[static_cast<size_t>(j)];
      if (static_cast<size_t>(j) < i || b.ghostTime > 0.0) continue;
      const bool ma = Moving(a), mb = Moving(b);
      if ((!ma && !mb) || (ma && !mb && Ignores(a, b)) || (mb && !ma && Ignores(b, a))) continue;
      const double reach = a.params.radius + b.params.radius;
      glm::dvec2 d = a.at.p - b.at.p;
      double len = Length(d);
      if (len >= reach) continue;
      if (len < 1e-9) {  // exactly on top of each other: part along a direction fixed by the pair
        const double angle = 2.399963 * static_cast<double>(i + static_cast<size_t>(j));
        d = {std::cos(angle), std::sin(angle)};
        len = 1.0;
      }
      const glm::dvec2 dir = d / len;
      const double overlap = reach - Length(a.at.p - b.at.p);
      const double shareA = ma && mb ? 0.5 : (ma ? 1.0 : 0.0);
      push_[i] += dir * (overlap * shareA);
      push_[static_cast<size_t>(j)] -= dir * (overlap * (1.0 - shareA));
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Agent& a = agents_[i];
    if (!a.used || !a.mesh || push_[i] == glm::dvec2(0.0)) continue;
    glm::dvec2 p = push_[i];
    const double most = a.params.radius * 0.5, len = Length(p);
    if (len > most) p *= most / len;
    a.at = a.mesh->MoveAlongSurface(a.at, a.at.p + p);
  }

  // 4. Arrival and the progress watch. Pushed well off its path, an agent plans again from where it is; one that has
  // not come closer for a while plans again too, and the second time in a row walks through the others until it is
  // clear, so no crowd can hold it for good.
  for (size_t i = 0; i < n; ++i) {
    Agent& a = agents_[i];
    if (a.ghostTime > 0.0) a.ghostTime = std::max(0.0, a.ghostTime - dt);
    if (a.replanWait > 0.0) a.replanWait = std::max(0.0, a.replanWait - dt);
    if (!a.used || !Moving(a)) continue;
    const double remaining = Remaining(a);
    if (remaining <= std::max(static_cast<double>(a.params.stoppingDistance), 1e-4)) {
      a.arrived = true;
      a.vel = glm::dvec2(0.0);
      a.ghostTime = 0.0;
      continue;
    }
    if (remaining < a.bestRemaining - kProgress) {
      a.bestRemaining = remaining;
      a.stuckTime = 0.0;
      a.stuckCount = 0;
    } else if ((a.stuckTime += dt) >= kStuckAfter) {
      a.stuckTime = 0.0;
      if (++a.stuckCount >= kGhostAfter) {
        a.stuckCount = 0;
        a.ghostTime = kGhostFor;
      }
      Plan(a);
      a.bestRemaining = Remaining(a);
      continue;
    }
    if (a.replanWait <= 0.0 && a.next >= 1 &&
        DistanceToSegment(a.at.p, a.corners[a.next - 1], a.corners[a.next]) > kOffPath) {
      a.replanWait = kReplanWait;
      Plan(a);
      a.bestRemaining = std::min(a.bestRemaining, Remaining(a));
    }
  }
}

}  // namespace engine
