/*
 * Steps the player 0.003 radians round a circle of radius 20, about 2094 steps a lap, and counts
 * trigger entries; counts must be set first.
 */
#include "WorkloadComponents.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace workload {

void WorkloadPlayer::FixedUpdate() {
  ++step_;
  ++counts->steps;
  const double a = 0.003 * step_;
  transform().SetPosition({static_cast<float>(20.0 * std::cos(a)), 0.f, static_cast<float>(20.0 * std::sin(a))});
}

void ReachCounter::OnTriggerEnter(engine::Collider&) { ++counts->reachEnters; }

}  // namespace workload
