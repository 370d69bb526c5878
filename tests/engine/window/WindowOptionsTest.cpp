/*
 * Checks the parsing of command-line options and the choice of the frame cap. Both tests build an
 * argv array, run it through FromArgs into a fresh WindowOptions and then read the fields or ask
 * FrameRate. Rejected values must make FromArgs return false with a message that starts with the
 * option's name.
 */
#include "engine/window/WindowOptions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(WindowOptions, CommandLineOptionsAreReadAndOthersPassedOn) {
  const char* argv[] = {"crewfall", "--width",  "640", "--portrait", "--headless", "--screenshot",
                        "shot.png", "--frames", "30",  "--fixed-dt", "0.02",       "--no-audio"};
  engine::WindowOptions o;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(engine::WindowOptions::FromArgs(12, argv, o, &rest, &error)) << error;
  EXPECT_EQ(o.width, 640);
  EXPECT_TRUE(o.portrait);
  // Portrait swaps the sides: the given width of 640 comes out as the height, and 720 was not on
  // the command line, so it is the default.
  EXPECT_EQ(o.drawWidth(), 720);
  EXPECT_EQ(o.drawHeight(), 640);
  EXPECT_EQ(o.screenshotPath, "shot.png");
  EXPECT_EQ(o.frames, 30);
  EXPECT_FLOAT_EQ(o.fixedDeltaTime, 0.02f);
  EXPECT_FALSE(o.audio);
  EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
  const char* bad[][2] = {{"--frames", "0"}, {"--width", "wide"}, {"--fixed-dt", "-1"}, {"--screenshot", ""}};
  for (auto& b : bad) {
    const char* args[] = {"crewfall", b[0], b[1]};
    engine::WindowOptions x;
    EXPECT_FALSE(engine::WindowOptions::FromArgs(3, args, x, nullptr, &error)) << b[0] << " " << b[1];
    // rfind with position 0 can match only at the start, so 0 means the message begins with the
    // option's name.
    EXPECT_EQ(error.rfind(b[0], 0), 0u) << error;
  }
}

TEST(WindowOptions, TheFrameCapComesFromTheOptionsThenTheGameThenTheDisplay) {
  struct Case {
    const char* fps;  // nullptr: not given
    int gameTarget, displayRefresh, expected;
  } cases[] = {
      {nullptr, -1, 0, 60},  // offscreen: no refresh rate
      {nullptr, -1, 144, 144}, {nullptr, 60, 144, 60},
      {"30", 60, 144, 30},     {"0", 60, 144, 0},  // uncapped, whatever the game asks
  };
  for (const Case& c : cases) {
    const char* argv[] = {"crewfall", "--fps", c.fps};
    engine::WindowOptions o;
    std::string error;
    // Without a value argc is 1, so the null third entry of argv lies outside the counted
    // arguments.
    ASSERT_TRUE(engine::WindowOptions::FromArgs(c.fps ? 3 : 1, argv, o, nullptr, &error)) << error;
    EXPECT_EQ(o.FrameRate(c.gameTarget, c.displayRefresh), c.expected)
        << (c.fps ? c.fps : "-") << " " << c.gameTarget << " " << c.displayRefresh;
  }
  // Zero is accepted above as uncapped, so the numbers here lie just outside the range on either
  // side.
  for (const char* bad : {"-1", "1001", "fast"}) {
    const char* argv[] = {"crewfall", "--fps", bad};
    engine::WindowOptions o;
    std::string error;
    EXPECT_FALSE(engine::WindowOptions::FromArgs(3, argv, o, nullptr, &error)) << bad;
    EXPECT_EQ(error.rfind("--fps", 0), 0u) << error;
  }
}

}  // namespace
