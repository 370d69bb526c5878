#pragma once
// Base of every test that builds a world or opens a window: a log capture for the whole test and its check in
// TearDown, which gtest runs even after a failed ASSERT, so an unexpected warning or error fails the test however the
// body ended. Declare expected lines with log.Expect...(). Fixtures release what they built in ReleaseScene(), so the
// lines written while it goes are checked too.
#include <gtest/gtest.h>

#include "engine/util/LogCapture.h"

class LogCheckedTest : public ::testing::Test {
 protected:
  void TearDown() final {
    ReleaseScene();
    EXPECT_EQ(log.Problems(), "") << "unexpected log lines";
  }
  // Destroys the fixture's world, window and the like before the log is checked.
  virtual void ReleaseScene() {}

  engine::LogCapture log;  // a base member: outlives everything the derived fixtures own
};
