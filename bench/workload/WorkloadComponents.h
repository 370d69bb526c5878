#pragma once
// The workload's own rules on top of the game's components: the player's circle, the agents' choice of schedule
// points (arrival, next target, the stuck rule) and the count of reach-area entries. Each writes into the scene's
// Counts, which outlives every component.
#include <cstdint>
#include <glm/vec3.hpp>

#include "WorkloadMap.h"
#include "WorkloadScene.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class NavMeshAgent;
}

namespace workload {

// Teleports the player along its circle once per physics step (created before the agents, so it moves first).
class WorkloadPlayer : public engine::ComponentT<WorkloadPlayer> {
 public:
  Counts* counts = nullptr;  // counts the physics steps
  void FixedUpdate() override;

 private:
  int step_ = 0;
};

// Counts every collider that enters the reach area.
class ReachCounter : public engine::ComponentT<ReachCounter> {
 public:
  Counts* counts = nullptr;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace workload
