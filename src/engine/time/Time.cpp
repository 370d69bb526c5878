#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  // A long stall (debugger, slow load) must not turn into a burst of game time.
  unscaledDeltaTime_ = std::clamp(unscaledDt, 0.f, maximumDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
