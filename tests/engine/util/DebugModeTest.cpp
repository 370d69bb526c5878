/*
 * Checks the on-screen debug log: the clock text, the entry list and the routing of static calls.
 * Each entry is stamped by a clock function passed in, which lets the tests fix or advance the
 * time.
 */
#include "engine/util/DebugMode.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/LogCapture.h"
#include "support/LogCheckedTest.h"

namespace engine {
namespace {

// 2025-01-01 15:07:09 local time, in seconds since 1970.
constexpr double kAfternoon = 1735744029.0;

TEST(DebugModeTest, ClockIsTwelveHourWithMarker) {
  const double midnight = 1735689600.0;  // 2025-01-01 00:00:00
  EXPECT_EQ(DebugMode::FormatClock(midnight), "12:00:00 AM");
  // Fractions of a second are cut, not rounded: 3.9 shows as 03. Hour 0 shows as 12.
  EXPECT_EQ(DebugMode::FormatClock(midnight + 1 * 3600 + 2 * 60 + 3.9), "01:02:03 AM");
  EXPECT_EQ(DebugMode::FormatClock(midnight + 12 * 3600), "12:00:00 PM");
  EXPECT_EQ(DebugMode::FormatClock(kAfternoon), "03:07:09 PM");
  EXPECT_EQ(DebugMode::FormatClock(midnight + 23 * 3600 + 59 * 60 + 59), "11:59:59 PM");
}

using DebugModeLogTest = LogCheckedTest;

TEST_F(DebugModeLogTest, KeepsTwentyNewestFirstAndFramesErrors) {
  log.Expect(LogLevel::Error, "disk full");
  double now = kAfternoon;
  // The clock reads now by reference, so changing the variable moves the stamps.
  DebugMode debug([&] { return now; });
  debug.Add("hello");
  now += 1;
  debug.Add("disk full", true);
  ASSERT_EQ(debug.entries().size(), 2u);
  EXPECT_EQ(debug.entries()[0], "--------------------\n03:07:10 PM - [ERROR] - disk full\n--------------------");
  EXPECT_EQ(debug.entries()[1], "03:07:09 PM - hello");
  // The error is absent here because it goes out at error level instead.
  EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"hello"}));

  for (int i = 0; i < 25; ++i) debug.Add("line " + std::to_string(i));
  ASSERT_EQ(debug.entries().size(), DebugMode::kMaxEntries);
  EXPECT_EQ(debug.entries().front(), "03:07:10 PM - line 24");
  EXPECT_EQ(debug.entries().back(), "03:07:10 PM - line 5");
}

TEST(DebugModeTest, StaticLogGoesToTheNewestLiveInstance) {
  LogCapture log;
  DebugMode::Log("no panel yet");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "no panel yet"));
  DebugMode outer([] { return kAfternoon; });
  {
    DebugMode inner([] { return kAfternoon; });
    DebugMode::Log("to inner");
    EXPECT_EQ(inner.entries().size(), 1u);
  }
  // With inner destroyed, static calls fall back to outer, which did not receive the earlier one.
  DebugMode::Log("to outer");
  ASSERT_EQ(outer.entries().size(), 1u);
  EXPECT_EQ(outer.entries()[0], "03:07:09 PM - to outer");
}

}  // namespace
}  // namespace engine
