#include "engine/anim/SmoothDamp.h"

#include <algorithm>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  // A critically damped spring with angular frequency w = 2 / smoothTime. Over one step the offset x and velocity v
  // evolve as x' = (x + (v + w x) dt) e^(-w dt), v' = (v - w (v + w x) dt) e^(-w dt). The exponential is replaced by
  // a rational fit that is exact to a fraction of a percent for any step: plain arithmetic, so every platform gets
  // the same bits (libm exp differs between the desktop and the phone build).
  const float omega = 2.f / std::max(smoothTime, 1e-4f);
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float offset = current - target;
  const float push = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * push) * decay;
  float result = target + (offset + push) * decay;
  // Never pass the target: a large step or a strong incoming velocity would otherwise overshoot.
  if (offset * (result - target) < 0.f) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

}  // namespace engine
