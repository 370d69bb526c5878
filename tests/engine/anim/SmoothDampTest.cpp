/*
 * Compares SmoothDamp with the exact spring curve over 60 steps, then covers overshoot and a zero
 * time step. The caller owns the velocity and passes the same variable to every step of a run.
 */
#include "engine/anim/SmoothDamp.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Closed form of a critically damped spring (w = 2 / smoothTime) released from rest at `from` toward `to`.
float Exact(float from, float to, float smoothTime, float t) {
  float w = 2.f / smoothTime;
  float x0 = from - to;
  return to + x0 * (1.f + w * t) * std::exp(-w * t);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedSpringFrameByFrame) {
  struct Case {
    float from, to, smoothTime, dt;
  };
  for (Case c : {Case{0.f, 1.f, 0.1f, 1.f / 60.f}, Case{1.f, 0.f, 0.1f, 1.f / 30.f}, Case{-2.f, 3.f, 0.5f, 0.02f}}) {
    float value = c.from, velocity = 0.f;
    for (int i = 1; i <= 60; ++i) {
      value = engine::SmoothDamp(value, c.to, velocity, c.smoothTime, c.dt);
      // The tolerance grows with the distance: from -2 to 3 it is 2e-3 * 5 = 0.01.
      ASSERT_NEAR(value, Exact(c.from, c.to, c.smoothTime, c.dt * static_cast<float>(i)),
                  2e-3f * std::fabs(c.to - c.from))
          << "step " << i << " from " << c.from << " to " << c.to;
    }
  }
}

TEST(SmoothDamp, NeverOvershootsEvenWithAHugeStepOrIncomingSpeed) {
  float velocity = 0.f;
  EXPECT_LE(engine::SmoothDamp(0.f, 1.f, velocity, 0.1f, 10.f), 1.f);
  // Unchecked, this speed would cover about 8 units in one step with only 0.1 to go; the value
  // must land on the target and the velocity be cleared.
  velocity = 500.f;  // rushing toward the target from below
  float v = engine::SmoothDamp(0.9f, 1.f, velocity, 0.1f, 1.f / 60.f);
  EXPECT_FLOAT_EQ(v, 1.f);
  EXPECT_FLOAT_EQ(velocity, 0.f);
}

TEST(SmoothDamp, ZeroDeltaTimeChangesNothing) {
  float velocity = 3.f;
  // The velocity must survive a zero step so that the motion goes on unchanged when time runs
  // again.
  EXPECT_FLOAT_EQ(engine::SmoothDamp(0.25f, 1.f, velocity, 0.1f, 0.f), 0.25f);
  EXPECT_FLOAT_EQ(velocity, 3.f);
}

}  // namespace
