#include "engine/window/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameStats, FramesWithinTheStartUpCountOnlyTowardsTheTotals) {
  engine::FrameStats stats(1.0);
  // Slow start-up frames (0.25 s each) up to exactly one second, then fast ones.
  for (int i = 0; i < 4; ++i) stats.AddFrame(0.25);
  EXPECT_EQ(stats.measuredFrames(), 0);
  EXPECT_EQ(stats.Percentile(0.5), 0.0);
  EXPECT_EQ(stats.framesPerSecond(), 0.0);
  for (int i = 0; i < 100; ++i) stats.AddFrame(0.01);
  EXPECT_EQ(stats.frames(), 104);
  EXPECT_NEAR(stats.seconds(), 2.0, 1e-9);
  EXPECT_EQ(stats.measuredFrames(), 100);
  EXPECT_NEAR(stats.measuredSeconds(), 1.0, 1e-9);
  EXPECT_NEAR(stats.framesPerSecond(), 100.0, 1e-6);
  EXPECT_NEAR(stats.Percentile(0.95), 0.01, 1e-9);  // the slow start-up frames are not in the percentiles
  // A frame that straddles the end of the start-up already counts.
  engine::FrameStats straddling(1.0);
  straddling.AddFrame(0.9);
  straddling.AddFrame(0.2);
  EXPECT_EQ(straddling.measuredFrames(), 1);
  EXPECT_NEAR(straddling.Percentile(0.5), 0.2, 1e-9);
}

TEST(FrameStats, PercentilesAreTheNearestRankOfTheFramesAfterStartUp) {
  engine::FrameStats stats(0.0);
  // 1 ms .. 20 ms, added out of order.
  for (int ms : {7, 3, 19, 1, 12, 20, 5, 9, 14, 2, 16, 4, 18, 6, 11, 8, 13, 10, 15, 17}) stats.AddFrame(ms * 1e-3);
  struct Case {
    double share;
    double expectedMs;
  };
  for (const Case& c : std::vector<Case>{
           {0.0, 1}, {0.01, 1}, {0.5, 10}, {0.51, 11}, {0.95, 19}, {0.96, 20}, {1.0, 20}, {7.0, 20}, {-1.0, 1}})
    EXPECT_NEAR(stats.Percentile(c.share) * 1e3, c.expectedMs, 1e-6) << "share " << c.share;
  EXPECT_NEAR(stats.longestSeconds(), 0.02, 1e-12);
}

TEST(FrameStats, BinsAreExactToTenMicrosecondsAndLongFramesReadAsTheLongest) {
  engine::FrameStats stats(0.0);
  stats.AddFrame(0.0053449);  // 5.345 ms: the 5.34 ms bin
  EXPECT_NEAR(stats.Percentile(1.0), 0.00534, 1e-12);
  // Past the histogram (a stall of two seconds): the top percentiles report the stall itself.
  stats.AddFrame(2.0);
  stats.AddFrame(-0.5);  // a clock that went backwards counts as an instant frame
  EXPECT_EQ(stats.measuredFrames(), 3);
  EXPECT_NEAR(stats.Percentile(0.1), 0.0, 1e-12);
  EXPECT_NEAR(stats.Percentile(0.5), 0.00534, 1e-12);
  EXPECT_NEAR(stats.Percentile(1.0), 2.0, 1e-12);
}

TEST(FrameStats, SummaryNamesTheFiguresOfTheReport) {
  engine::FrameStats stats(1.0);
  stats.AddFrame(0.5);
  EXPECT_EQ(stats.Summary(), "1 frame in 0.5 s, all of them within the first 1.0 s of start-up");
  stats.AddFrame(0.5);
  for (int i = 0; i < 95; ++i) stats.AddFrame(0.008);
  for (int i = 0; i < 5; ++i) stats.AddFrame(0.0125);
  EXPECT_EQ(stats.Summary(),
            "102 frames in 1.8 s: median 8.0 ms, 95th percentile 8.0 ms, 122 frames a second after start-up");
}

}  // namespace
