/*
 * Passes argument lists to the parser and checks what comes out: filled options when the list is
 * good, or no options and an error text when it is not. The tests cover default values, the limits
 * of each number, the allowed words and options that depend on one another, and look for the
 * options in the usage text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Tries both ends of the range, 0 and 1000, and their outer neighbours, -1 and 1001. The default
// of -1 means that no cap was given, so it must not be accepted as a value.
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
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // error begins with the option's name.
    EXPECT_EQ(parsed.error.rfind("--fps", 0), 0u) << parsed.error;
  }
  // The option is the last argument here, so there is no value to read after it.
  EXPECT_FALSE(ParseCommandLine({"--fps"}).options);
  EXPECT_NE(UsageText().find("--fps N"), std::string::npos);
}

TEST(CommandLine, AdvertsTakeOneOfTheirModesAndTheRemoteConfigurationAnHttpAddress) {
  ParseResult defaults = ParseCommandLine({});
  EXPECT_EQ(defaults.options->ads, "fill");
  EXPECT_EQ(defaults.options->remoteConfig, "");
  for (const char* mode : {"fill", "nofill", "fail", "early-close", "off"})
    EXPECT_EQ(ParseCommandLine({"--headless", "--ads", mode}).options->ads, mode);
  for (const char* url : {"http://127.0.0.1:8080/config.json", "https://config.example/crewfall"})
    EXPECT_EQ(ParseCommandLine({"--remote-config", url}).options->remoteConfig, url);
  // A missing value and a wrong one must give the same message, one that says what is needed.
  struct Bad {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--ads", "sometimes"}, "--ads needs one of"},
      {{"--ads"}, "--ads needs one of"},
      {{"--remote-config", "file:///etc/passwd"}, "--remote-config needs an http"},
      {{"--remote-config"}, "--remote-config needs an http"},
  };
  for (const Bad& b : bad) {
    ParseResult parsed = ParseCommandLine(b.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error.rfind(b.error, 0), 0u) << parsed.error;
  }
}

TEST(CommandLine, TraceInputDebugAndAutoplayWithItsAttempts) {
  // Without the options, the file names are empty, the switches are off and the number of stages
  // is -1, for not given.
  ParseResult defaults = ParseCommandLine({"--headless"});
  EXPECT_EQ(defaults.options->trace, "");
  EXPECT_EQ(defaults.options->input, "");
  EXPECT_FALSE(defaults.options->debug);
  EXPECT_FALSE(defaults.options->autoplay);
  EXPECT_EQ(defaults.options->stages, -1);
  ParseResult all = ParseCommandLine(
      {"--headless", "--trace", "t.jsonl", "--input", "in.txt", "--debug", "--autoplay", "--stages", "30"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->trace, "t.jsonl");
  EXPECT_EQ(all.options->input, "in.txt");
  EXPECT_TRUE(all.options->debug);
  EXPECT_TRUE(all.options->autoplay);
  EXPECT_EQ(all.options->stages, 30);
  // The bad numbers come with --autoplay, so the number is their only mistake; the last case has a
  // good number and lacks only --autoplay.
  struct Bad {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--trace"}, "--trace needs a file name"},
      {{"--input"}, "--input needs a file name"},
      {{"--autoplay", "--stages", "0"}, "--stages needs a number"},
      {{"--autoplay", "--stages", "many"}, "--stages needs a number"},
      {{"--stages", "3"}, "--stages needs --autoplay"},
  };
  for (const Bad& b : bad) {
    ParseResult parsed = ParseCommandLine(b.args);
    EXPECT_FALSE(parsed.options) << b.error;
    EXPECT_EQ(parsed.error.rfind(b.error, 0), 0u) << parsed.error;
  }
  for (const char* option : {"--trace FILE", "--input FILE", "--debug", "--autoplay", "--stages N"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

}  // namespace
