#include "app/harness/CrewSight.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "npc/EnemyController.h"
#include "npc/GroundDistance.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/SightLine.h"

namespace {
// A wall this much short of the spot along the ray still counts as in front of it (the ray meets the spot's own
// floor cell's edge otherwise).
constexpr float kCrewSightWallSlack = 0.05f;
}  // namespace

CrewSight::CrewSight(engine::World& world) : physics_(world.system<engine::PhysicsWorld>()) {
  for (const EnemyController* npc : world.FindComponents<EnemyController>()) {
    if (npc->isDead || !npc->gameObject().activeInHierarchy()) continue;
    Watcher w;
    w.npc = npc;
    w.eye = npc->transform().position();
    if (const InteractRadaEnemy* eyes = npc->gameObject().GetComponentInChildren<InteractRadaEnemy>()) {
      w.rayMask = eyes->enviMask;
      if (const engine::SphereCollider* area = eyes->gameObject().GetComponent<engine::SphereCollider>())
        w.reach = eyes->lightOff || eyes->ignoreScan ? 0.f : area->radius * eyes->currentScale();
    }
    watchers_.push_back(w);
  }
}

bool CrewSight::Sees(const Watcher& watcher, glm::vec3 spot) const {
  if (watcher.reach <= 0.f) return false;
  const float across = GroundDistance(watcher.eye, spot);
  if (across >= watcher.reach + kViewMargin) return false;
  engine::RaycastHit hit;
  if (SightLine::Cast(physics_, watcher.eye, spot, watcher.rayMask, hit) != SightResult::Blocked) return true;
  // The ray climbs one unit over the whole way (SightLine::Direction), so it passes the spot after this far.
  const float toSpot = std::sqrt(across * across + 1.f);
  return hit.distance >= toSpot - kCrewSightWallSlack;
}

bool CrewSight::Watched(glm::vec3 spot, const EnemyController* except) const {
  for (const Watcher& w : watchers_)
    if (w.npc != except && Sees(w, spot)) return true;
  return false;
}
