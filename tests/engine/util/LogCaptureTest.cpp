/*
 * Sorts captured log lines against declared expectations, then nests captures to see which of them
 * receives a line. Expectations go in before the logging they concern, and the verdicts are read
 * from the capture afterwards.
 */
#include "engine/util/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogCaptureTest, SeparatesExpectedFromUnexpectedLines) {
  LogCapture capture;
  capture.Expect(LogLevel::Warning, "[Pool] empty");
  capture.ExpectContaining(LogLevel::Error, "step failed");
  capture.Expect(LogLevel::Error, "never logged");
  Log::Info("just info");
  Log::Warning("[Pool] empty");
  Log::Warning("[Pool] empty");
  Log::Error("[Routine] step failed: boom");
  // One exact expectation covers both earlier identical warnings, but not this text, which differs
  // by a single character.
  Log::Warning("[Pool] empty!");
  ASSERT_EQ(capture.lines().size(), 5u);
  const auto unexpected = capture.Unexpected();
  ASSERT_EQ(unexpected.size(), 1u);
  EXPECT_EQ(unexpected[0].text, "[Pool] empty!");
  EXPECT_EQ(capture.Missing(), (std::vector<std::string>{"Error: never logged"}));
  EXPECT_EQ(capture.Problems(), "unexpected Warning: [Pool] empty!\nmissing Error: never logged\n");
}

TEST(LogCaptureTest, NestedCapturesAndForwarding) {
  LogCapture outer;
  {
    LogCapture inner(/*forward=*/true);
    Log::Warning("both see this");
  }
  {
    // Built without forwarding, this capture keeps the line from the outer one, whose Info list
    // therefore holds just "after".
    LogCapture swallowing;
    Log::Info("only the inner one");
  }
  Log::Info("after");
  EXPECT_EQ(outer.Texts(LogLevel::Warning), (std::vector<std::string>{"both see this"}));
  EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"after"}));
  outer.Clear();
}

}  // namespace
}  // namespace engine
