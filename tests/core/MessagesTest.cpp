#include <gtest/gtest.h>

#include <limits>

#include "core/Messages.h"

namespace {

struct ProcessCase {
  float elapsed, total, process;
};

class FsmUpdateProcessTest : public ::testing::TestWithParam<ProcessCase> {};

// Whatever the poster hands in as `process`, the message carries the rule's value.
TEST_P(FsmUpdateProcessTest, ProcessFollowsFromElapsedAndTotal) {
  const ProcessCase c = GetParam();
  for (float given : {0.f, c.process, 7.f, -3.f}) {
    const MessageFSMUpdate m(nullptr, given, c.elapsed, c.total);
    EXPECT_FLOAT_EQ(m.process, c.process) << "given " << given;
    EXPECT_EQ(m.elapsed, c.elapsed);
    EXPECT_EQ(m.total, c.total);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FsmUpdateProcessTest,
                         ::testing::Values(ProcessCase{1.f, 2.f, 0.5f},     // plain ratio
                                           ProcessCase{3.f, 2.f, 1.f},      // overran: clamped
                                           ProcessCase{-1.f, 2.f, 0.f},     // before the start: clamped
                                           ProcessCase{0.25f, 0.f, 0.25f},  // no total: divided by 1
                                           ProcessCase{0.5f, -4.f, 0.5f},   // negative total: divided by 1
                                           ProcessCase{2.f, 0.f, 1.f},
                                           ProcessCase{0.f, 0.f, 0.f},  // the standing state's message
                                           ProcessCase{std::numeric_limits<float>::infinity(),
                                                       std::numeric_limits<float>::infinity(), 0.f}));

}  // namespace
