#pragma once
// What the living crewmates would see at a spot, judged by their own rule: the spot lies within a view area's reach
// (plus a margin a careful player keeps) and the view ray toward it (npc/SightLine) meets no wall before it gets
// there. Taken afresh whenever the bot plans, so lights off, widened views and moved crewmates count as they are now.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/World.h"

class EnemyController;
namespace engine {
class PhysicsWorld;
}

class CrewSight {
 public:
  static constexpr float kViewMargin = 1.f;  // world units kept clear beyond a view area's reach

  struct Watcher {
    const EnemyController* npc = nullptr;
    glm::vec3 eye{0.f};         // where its view rays start
    float reach = 0.f;          // how far it sees; 0 while it sees nothing (lights off)
    std::uint32_t rayMask = 0;  // what its rays stop at
  };

  explicit CrewSight(engine::World& world);

  // True when a living crewmate other than `except` would see what lies at `spot`.
  bool Watched(glm::vec3 spot, const EnemyController* except = nullptr) const;
  // True when `watcher`'s view reaches `spot` and no wall stands across the ray to it.
  bool Sees(const Watcher& watcher, glm::vec3 spot) const;

  // The living NPCs, in the order the world holds them.
  const std::vector<Watcher>& watchers() const { return watchers_; }

 private:
  const engine::PhysicsWorld& physics_;
  std::vector<Watcher> watchers_;
};
