#include "engine/anim/AnimatorParameters.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimatorParameters;

TEST(AnimatorParameters, NameIdsArePinnedAndDistinct) {
  // Ids may be stored or compared across builds, so they are pinned to FNV-1a values, not just self-consistent.
  static_assert(AnimatorParameters::StringToHash("Speed") == 174817312);
  EXPECT_EQ(AnimatorParameters::StringToHash("TopDown"), -1235609304);
  EXPECT_EQ(AnimatorParameters::StringToHash(""), -2128831035);
  EXPECT_NE(AnimatorParameters::StringToHash("Reset"), AnimatorParameters::StringToHash("reset"));
}

TEST(AnimatorParameters, TriggerStaysSetUntilConsumedOrReset) {
  AnimatorParameters p;
  const int attack = AnimatorParameters::StringToHash("Attack");
  EXPECT_FALSE(p.IsTriggerSet(attack));
  p.SetTrigger(attack);
  p.SetTrigger(attack);  // setting twice is still one pending firing
  EXPECT_TRUE(p.IsTriggerSet(attack));
  EXPECT_TRUE(p.ConsumeTrigger(attack));
  EXPECT_FALSE(p.ConsumeTrigger(attack));
  p.SetTrigger(attack);
  p.ResetTrigger(attack);
  EXPECT_FALSE(p.IsTriggerSet(attack));
  // "Fire" = reset then set: always leaves it set.
  p.ResetTrigger(attack);
  p.SetTrigger(attack);
  EXPECT_TRUE(p.IsTriggerSet(attack));
}

TEST(AnimatorParameters, DampedFloatConvergesAndAnImmediateSetStopsTheDamping) {
  AnimatorParameters p;
  const int speed = AnimatorParameters::StringToHash("Speed");
  for (int i = 0; i < 6; ++i) p.SetFloat(speed, 1.f, 0.1f, 1.f / 60.f);  // 0.1 s
  float after01 = p.GetFloat(speed);
  EXPECT_NEAR(after01, 0.594f, 0.01f);  // 1 - 3 e^-2: the spring's value one damp time in
  for (int i = 0; i < 54; ++i) p.SetFloat(speed, 1.f, 0.1f, 1.f / 60.f);
  EXPECT_NEAR(p.GetFloat(speed), 1.f, 1e-3f);

  // Mid-way, an immediate 0 must also drop the velocity: the next damped step toward 0 stays at 0.
  p.SetFloat(speed, 0.f);
  for (int i = 0; i < 3; ++i) p.SetFloat(speed, 1.f, 0.1f, 1.f / 60.f);
  p.SetFloat(speed, 0.f);
  p.SetFloat(speed, 0.f, 0.1f, 1.f / 60.f);
  EXPECT_FLOAT_EQ(p.GetFloat(speed), 0.f);
}

TEST(AnimatorParameters, ResetAllReturnsEveryParameterToItsDefault) {
  AnimatorParameters p;
  p.SetFloat(1, 2.5f);
  p.SetFloat(4, 1.f, 0.1f, 0.02f);  // leaves a damping velocity behind
  p.SetBool(2, true);
  p.SetTrigger(3);
  p.ResetAll();
  EXPECT_FLOAT_EQ(p.GetFloat(1), 0.f);
  EXPECT_FALSE(p.GetBool(2));
  EXPECT_FALSE(p.IsTriggerSet(3));
  p.SetFloat(4, 0.f, 0.1f, 0.02f);  // no leftover velocity pushes it off 0
  EXPECT_FLOAT_EQ(p.GetFloat(4), 0.f);
}

TEST(AnimatorParameters, KindsDoNotReadThroughEachOther) {
  AnimatorParameters p;
  p.SetBool(7, true);
  EXPECT_FLOAT_EQ(p.GetFloat(7), 0.f);
  EXPECT_FALSE(p.IsTriggerSet(7));
  p.SetFloat(7, 3.f);  // the last writer decides the kind
  EXPECT_EQ(p.TypeOf(7), engine::AnimatorParameterType::Float);
  EXPECT_FALSE(p.GetBool(7));
  EXPECT_FLOAT_EQ(p.GetFloat(7), 3.f);
}

}  // namespace
