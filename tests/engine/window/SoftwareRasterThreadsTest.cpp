/*
 * Checks how many threads the software rasteriser is given for a core count, and when that number
 * is put forward as a setting.
 */
#include "engine/window/SoftwareRasterThreads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The count is cores + 1, capped at 16: 15 cores reach the cap exactly and 64 stay at it.
TEST(SoftwareRasterThreads, OneThreadMoreThanTheCoresWithinTheRasterisersLimit) {
  struct Case {
    int cores, threads;
  };
  const Case cases[] = {{1, 2}, {2, 3}, {4, 5}, {15, 16}, {16, 16}, {64, 16}};
  for (const Case& c : cases) EXPECT_EQ(engine::SoftwareRasterThreadsFor(c.cores), c.threads) << c.cores;
}

TEST(SoftwareRasterThreads, LeavesAValueSetByThePersonRunningTheGameAndUnknownCoreCountsAlone) {
  struct Case {
    // A pointer, so that unset (null) and set to nothing ("") stay apart.
    const char* current;
    int cores;
    std::optional<std::string> setting;
  };
  const Case cases[] = {
      {nullptr, 2, "3"},                                  // unset: the game's choice
      {"1", 2, std::nullopt},     {"", 2, std::nullopt},  // set, even to nothing, is the person's choice
      {nullptr, 0, std::nullopt}, {nullptr, -1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::SoftwareRasterThreadsSetting(c.current, c.cores), c.setting)
        << (c.current ? c.current : "unset") << " / " << c.cores;
}

}  // namespace
