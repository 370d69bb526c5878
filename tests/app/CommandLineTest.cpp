#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheFrameCapIsAWholeNumberFromZeroToAThousand) {
  EXPECT_EQ(ParseCommandLine({}).options->fps, -1);  // the game's or the display's rate
  for (const auto& [text, fps] : {std::pair{"0", 0}, {"30", 30}, {"1000", 1000}}) {
    ParseResult parsed = ParseCommandLine({"view", "--fps", text});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->fps, fps);
  }
  for (const char* bad : {"-1", "1001", "sixty"}) {
    ParseResult parsed = ParseCommandLine({"--fps", bad});
    EXPECT_FALSE(parsed.options) << bad;
    EXPECT_EQ(parsed.error.rfind("--fps", 0), 0u) << parsed.error;
  }
  EXPECT_FALSE(ParseCommandLine({"--fps"}).options);
  EXPECT_NE(UsageText().find("--fps N"), std::string::npos);
}

}  // namespace
