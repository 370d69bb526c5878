#include "engine/window/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs `frames` frames of the given lengths (seconds of work each, cycling) through the pacer and returns the times
// at which each frame began.
std::vector<double> FrameStarts(engine::FramePacer& pacer, const std::vector<double>& work, int frames) {
  std::vector<double> starts;
  double now = 0.0;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(now);
    now += work[static_cast<size_t>(i) % work.size()];
    now += pacer.WaitAfterFrame(now);
  }
  return starts;
}

TEST(FramePacer, ShortFramesStartOnAnEvenGridOfTheRate) {
  engine::FramePacer pacer(60.0);
  std::vector<double> starts = FrameStarts(pacer, {0.004, 0.011, 0.001}, 121);
  for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << i;
  // No drift: 120 frames on, two seconds have passed exactly (after the first frame's own work).
  EXPECT_NEAR(starts[120] - starts[0], 0.004 + 2.0, 1e-9);
}

TEST(FramePacer, UncappedNeverWaits) {
  for (double rate : {0.0, -5.0}) {
    engine::FramePacer pacer(rate);
    EXPECT_FALSE(pacer.capped());
    EXPECT_EQ(pacer.WaitAfterFrame(1.0), 0.0);
    EXPECT_EQ(pacer.WaitAfterFrame(1.001), 0.0);
  }
}

TEST(FramePacer, AStallRestartsTheGridInsteadOfRushingLaterFrames) {
  engine::FramePacer pacer(50.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(0.005), 0.02, 1e-12);   // the first frame's grid begins where it ended
  EXPECT_EQ(pacer.WaitAfterFrame(0.6), 0.0);               // half a second late: no wait...
  EXPECT_NEAR(pacer.WaitAfterFrame(0.605), 0.015, 1e-12);  // ...and the next frame is paced from the stall on
  // Late by less than a period: the grid is kept, so the lost time is made up by a shorter wait.
  engine::FramePacer kept(50.0);
  kept.WaitAfterFrame(0.0);                               // the second frame starts at 0.02
  EXPECT_EQ(kept.WaitAfterFrame(0.05), 0.0);              // the third one's start, 0.04, is missed by 0.01
  EXPECT_NEAR(kept.WaitAfterFrame(0.055), 0.005, 1e-12);  // the fourth starts at 0.06 all the same
}

TEST(FramePacer, ANewRateTakesEffectAtOnce) {
  engine::FramePacer pacer(30.0);
  pacer.WaitAfterFrame(0.0);
  pacer.SetRate(100.0);
  EXPECT_DOUBLE_EQ(pacer.rate(), 100.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(1.0), 0.01, 1e-12);
  pacer.SetRate(0.0);
  EXPECT_EQ(pacer.WaitAfterFrame(1.001), 0.0);
}

}  // namespace
