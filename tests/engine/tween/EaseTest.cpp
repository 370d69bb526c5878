/*
 * Checks a table of easing curves at both ends, outside them and at three inner points, and pins
 * the default curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  // Linear and the InOut curves all give 0.5 at the middle, so only the quarter points tell them
  // apart.
  float quarter, half, threeQuarters;
};

TEST(EaseTest, EndpointsAndInnerPoints) {
  // Out curves mirror their In curves: OutQuad at 0.25 is 1 - InQuad at 0.75, 1 - 0.5625 = 0.4375.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.5f, 0.75f},
      {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
      {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
      {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
      {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
      {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
      {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
      {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(EnumToString(c.ease));
    // Compared exactly: even the sine curves must end without rounding error.
    EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.threeQuarters, 1e-6f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
