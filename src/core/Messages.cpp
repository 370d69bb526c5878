/*
 * Derives the progress fraction of a state update from its times.
 */
#include "core/Messages.h"

#include <algorithm>
#include <cmath>

MessageFSMUpdate::MessageFSMUpdate(FiniteState* state_, float /*process_*/, float elapsed_, float total_)
    : state(state_), process(Process(elapsed_, total_)), elapsed(elapsed_), total(total_) {}

float MessageFSMUpdate::Process(float elapsed, float total) {
  const float divisor = total > 0.f ? total : 1.f;
  const float p = elapsed / divisor;
  // NaN is tested first because clamp would pass it through; 3 of 2 seconds gives 1.
  return std::isnan(p) ? 0.f : std::clamp(p, 0.f, 1.f);
}
