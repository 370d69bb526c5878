/*
 * Keeps three things in step: the meshes registered by surfaces, the crowd that moves agents over
 * them, and the transforms of the agents' objects. The id given out by the crowd also indexes
 * agents_, so one number addresses both. AfterUpdate copies settings and outside moves into the
 * crowd, advances it, then writes positions back. The position last written is what tells an
 * outside move from the agent's own walking.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// The object moved by more than this (world units, on the ground) since the agent last put it somewhere: someone
// else moved it, and the agent follows.
constexpr float kMovedAway = 1e-3f;
}  // namespace

void NavigationSystem::SetSurfaceMesh(const NavMeshSurface& owner, std::shared_ptr<const NavMeshData> mesh) {
  auto it = std::find_if(meshes_.begin(), meshes_.end(), [&](const auto& e) { return e.first == &owner; });
  std::shared_ptr<const NavMeshData> old;
  if (it != meshes_.end()) {
    // Holding the old mesh here keeps its address valid for the pointer comparison in the loop
    // below.
    old = std::move(it->second);
    it->second = std::move(mesh);
  } else {
    meshes_.emplace_back(&owner, std::move(mesh));
  }
  if (!old) return;
  for (size_t id = 0; id < agents_.size(); ++id)
    if (agents_[id] && crowd_.mesh(static_cast<int>(id)) == old.get()) {
      // Unplaced first, so an agent with no spot in reach on the new mesh does not stay on the old
      // one; AfterUpdate then tries again each step.
      crowd_.Unplace(static_cast<int>(id));
      PlaceAgent(static_cast<int>(id), agents_[id]->transform().position());
    }
}

void NavigationSystem::RemoveSurfaceMesh(const NavMeshSurface& owner) {
  auto it = std::find_if(meshes_.begin(), meshes_.end(), [&](const auto& e) { return e.first == &owner; });
  if (it == meshes_.end()) return;
  // Must come before the erase, which destroys the entry that the pointer is read from.
  crowd_.DropMesh(it->second.get());
  meshes_.erase(it);
}

// Asks every mesh and keeps the smallest distance; on a tie the earlier entry wins. When nothing
// is in reach, the outputs keep their values.
bool NavigationSystem::Nearest(glm::vec3 point, float maxDistance, std::shared_ptr<const NavMeshData>* mesh,
                               NavPoint& at, float& distance) const {
  bool found = false;
  for (const auto& [owner, data] : meshes_) {
    NavPoint p;
    float d = 0.f;
    if (data->Nearest(point, maxDistance, -1, p, &d) && (!found || d < distance)) {
      found = true;
      at = p;
      distance = d;
      if (mesh) *mesh = data;
    }
  }
  return found;
}

bool NavigationSystem::SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  std::shared_ptr<const NavMeshData> mesh;
  NavPoint at;
  float distance = 0.f;
  // Written as a negated comparison so that NaN is refused along with negative distances; hit has
  // already been reset by then.
  if (!(maxDistance >= 0.f) || !Nearest(point, maxDistance, &mesh, at, distance)) return false;
  // Mesh points are flat: their y is world z, and the height comes from the polygon.
  hit.position = {static_cast<float>(at.p.x), mesh->HeightOf(at.poly), static_cast<float>(at.p.y)};
  hit.distance = distance;
  hit.hit = true;
  return true;
}

int NavigationSystem::AddAgent(NavMeshAgent& agent) {
  const int id = crowd_.Add({agent.radius, agent.speed, agent.acceleration, agent.stoppingDistance});
  // Ids may run past the end: id 4 with three entries grows the list to five, the gap being
  // nullptr.
  if (static_cast<size_t>(id) >= agents_.size()) agents_.resize(static_cast<size_t>(id) + 1, nullptr);
  agents_[static_cast<size_t>(id)] = &agent;
  return id;
}

void NavigationSystem::RemoveAgent(int id) {
  crowd_.Remove(id);
  agents_[static_cast<size_t>(id)] = nullptr;
}

// On failure the crowd is left untouched, so the agent keeps whatever placement it had.
bool NavigationSystem::PlaceAgent(int id, glm::vec3 near) {
  std::shared_ptr<const NavMeshData> mesh;
  NavPoint at;
  float distance = 0.f;
  if (!Nearest(near, kPlaceReach, &mesh, at, distance)) return false;
  crowd_.Place(id, std::move(mesh), at);
  return true;
}

void NavigationSystem::AfterUpdate(float dt) {
  // Settings and outside moves first, so this step uses what Update left.
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* agent = agents_[i];
    if (!agent) continue;
    const int id = static_cast<int>(i);
    crowd_.params(id) = {agent->radius, agent->speed, agent->acceleration, agent->stoppingDistance};
    crowd_.SetStopped(id, agent->isStopped);
    const glm::vec3 p = agent->transform().position();
    if (crowd_.placed(id)) {
      // Height is left out, so lifting or lowering an object alone does not count as moving it.
      if (std::hypot(p.x - agent->m_.written.x, p.z - agent->m_.written.z) > kMovedAway) {
        std::shared_ptr<const NavMeshData> mesh;
        NavPoint at;
        float distance = 0.f;
        if (Nearest(p, kPlaceReach, &mesh, at, distance))
          crowd_.Relocate(id, std::move(mesh), at);
        else
          crowd_.Unplace(id);
      }
    } else if (!meshes_.empty() && !PlaceAgent(id, p) && !agent->m_.warned) {
      // Limits the warning to one per spell off the mesh; WriteBack clears the flag once the agent
      // is placed again.
      agent->m_.warned = true;
      Log::Warning("[Nav] agent '" + agent->gameObject().name() + "' is not on a navigation mesh (none within " +
                   std::to_string(static_cast<int>(kPlaceReach)) + " units); it stays where it is");
    }
  }
  crowd_.Update(dt);
  for (size_t i = 0; i < agents_.size(); ++i)
    if (agents_[i] && crowd_.placed(static_cast<int>(i))) WriteBack(static_cast<int>(i), dt);
}

// Needs a live, placed agent. The position is stored in m_.written as well as in the transform,
// because the next AfterUpdate compares the two.
void NavigationSystem::WriteBack(int id, float dt) {
  NavMeshAgent& agent = *agents_[static_cast<size_t>(id)];
  Transform& tf = agent.transform();
  agent.m_.written = crowd_.position(id);
  agent.m_.warned = false;
  tf.SetPosition(agent.m_.written);
  const glm::vec3 v = crowd_.velocity(id);
  // The limit is on squared speed, so below 0.001 units per second the heading is too uncertain to
  // turn towards.
  if (!agent.updateRotation || dt <= 0.f || v.x * v.x + v.z * v.z < 1e-6f) return;
  // Turn about the vertical towards the movement, at most angularSpeed degrees per second.
  const glm::vec3 f = tf.forward();
  // Yaw is measured from +z towards +x, matching a turn about +y.
  const float yaw = std::atan2(f.x, f.z);
  // The loops below pick the shorter way round: from 170 to -170 degrees the raw difference is
  // -340, which becomes +20.
  float turn = std::atan2(v.x, v.z) - yaw;
  while (turn > std::numbers::pi_v<float>) turn -= 2.f * std::numbers::pi_v<float>;
  while (turn < -std::numbers::pi_v<float>) turn += 2.f * std::numbers::pi_v<float>;
  // With angularSpeed 120 and dt 0.05 the turn is at most 6 degrees. A negative speed counts as
  // zero, which keeps the clamp range valid.
  const float most = std::max(0.f, agent.angularSpeed) * std::numbers::pi_v<float> / 180.f * dt;
  turn = std::clamp(turn, -most, most);
  // Built from yaw alone, so any pitch or roll the object had is dropped.
  tf.SetRotation(glm::angleAxis(yaw + turn, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace engine
