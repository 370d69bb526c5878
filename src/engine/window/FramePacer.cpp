#include "engine/window/FramePacer.h"

namespace engine {

void FramePacer::SetRate(double framesPerSecond) {
  rate_ = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
  period_ = rate_ > 0.0 ? 1.0 / rate_ : 0.0;
  started_ = false;
}

double FramePacer::WaitAfterFrame(double now) {
  if (period_ <= 0.0) return 0.0;
  if (!started_) {
    started_ = true;
    deadline_ = now;
  }
  deadline_ += period_;
  // Far behind (a stall, a slow frame): start the grid again from now rather than running frames back to back.
  if (deadline_ < now - period_) deadline_ = now;
  return deadline_ > now ? deadline_ - now : 0.0;
}

}  // namespace engine
