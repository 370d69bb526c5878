#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

namespace {

TEST(HeadlessRunTest, SixHundredFramesAreTenSecondsAndRepeatable) {
  HeadlessResult first = RunHeadless(600, 1);
  HeadlessResult second = RunHeadless(600, 1);
  EXPECT_EQ(first.frames, 600);
  EXPECT_NEAR(first.gameTime, 10.0, 1e-4);
  EXPECT_NE(first.summary.find("game_time=10.000"), std::string::npos) << first.summary;
  EXPECT_EQ(first.summary, second.summary);
}

TEST(CommandLineTest, ParsesOptionsAndRejectsMistakes) {
  auto ok = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->mode, CommandLine::Mode::Headless);
  EXPECT_EQ(ok.options->frames, 600);
  EXPECT_EQ(ok.options->seed, 7u);

  auto save = ParseCommandLine({"save", "show", "/tmp/GameData.gd"});
  ASSERT_TRUE(save.options);
  EXPECT_EQ(save.options->mode, CommandLine::Mode::SaveShow);
  EXPECT_EQ(save.options->rest, std::vector<std::string>{"/tmp/GameData.gd"});

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  for (const Bad& bad : {Bad{{"--frames", "x"}, "--frames"}, Bad{{"--frobnicate"}, "unknown option"},
                         Bad{{"--seed"}, "--seed"}, Bad{{"assets"}, "assets check"}, Bad{{"stray"}, "unexpected"}}) {
    auto r = ParseCommandLine(bad.args);
    EXPECT_FALSE(r.options);
    EXPECT_NE(r.error.find(bad.message), std::string::npos) << r.error;
  }
}

}  // namespace
