/*
 * Keeps an agent walking between schedule points without end. Start heads for the first target;
 * after that, either the walking state's OnDone or the stuck check in FixedUpdate draws the next
 * one and passes it to Head. Every draw comes from one seeded stream, so their order decides the
 * route.
 */
#include "WorkloadCrewmate.h"

#include "engine/scene/GameObject.h"
#include "npc/EnemyStandingFiniteState.h"
#include "npc/GroundDistance.h"

namespace workload {

namespace {
constexpr int kStuckEvery = 50;
constexpr float kStuckMove = 0.3f;
}  // namespace

WorkloadCrewmate::WorkloadCrewmate(const Layout& layout, Counts& counts, int index)
    : layout_(&layout), counts_(&counts), stream_(AgentSeed(index)) {
  // Replay the spawn's draws so the stream goes on where the layout's rules leave it.
  const AgentStart& start = layout.agents[static_cast<size_t>(index)];
  double x = 0, z = 0;
  // The comparison is exact, so the seed, range, rounding and x-then-z order must match those that
  // produced the layout; otherwise the loop may never end.
  do {
    x = Q(stream_.Range(-28, 28));
    z = Q(stream_.Range(-28, 28));
  } while (x != start.x || z != start.z);
  target_ = static_cast<int>(stream_.Int(kPoints));
}

glm::vec3 WorkloadCrewmate::TargetPosition() const {
  return {static_cast<float>(layout_->pointX[static_cast<size_t>(target_)]), 0.f,
          static_cast<float>(layout_->pointZ[static_cast<size_t>(target_)])};
}

// A new walking state to the target: one path query.
void WorkloadCrewmate::Head(int target) {
  target_ = target;
  ++counts_->paths;
  auto walk = std::make_shared<EnemyStandingFiniteState>(*this, fsm, TargetPosition());
  walk->OnDone = [this] {
    ++counts_->arrivals;
    Head(NextTarget(stream_, target_));
  };
  fsm.ChangeState(walk);
}

void WorkloadCrewmate::Start() {
  lastCheck_ = transform().position();
  Head(target_);
}

void WorkloadCrewmate::FixedUpdate() {
  EnemyController::FixedUpdate();
  if (++step_ % kStuckEvery != 0) return;
  const glm::vec3 here = transform().position();
  // Compares positions 50 steps apart: an agent that ended up less than 0.3 from the last check
  // gets a new target.
  if (GroundDistance(here, lastCheck_) < kStuckMove) {
    ++counts_->stuck;
    Head(NextTarget(stream_, target_));
  }
  lastCheck_ = here;
}

}  // namespace workload
