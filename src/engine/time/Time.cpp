#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  // Real time is never shortened: a stall still counts in full on the unscaled clock, so real-time waits, real-time
  // tweens and the headless wall clock stay with the clock on the wall. Only game time is capped, so a long stall
  // (debugger, slow load) does not turn into a burst of game time.
  unscaledDeltaTime_ = std::isfinite(unscaledDt) ? std::max(unscaledDt, 0.f) : 0.f;
  deltaTime_ = std::min(unscaledDeltaTime_ * timeScale_, maximumDeltaTime_);
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
