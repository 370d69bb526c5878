// Input scripts: what each line means, and a malformed line stops the run with its line number.
#include "app/harness/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputScriptTest, ReadsEveryCommandWithItsDefaultsInFrameOrder) {
  std::string error;
  // The lines are deliberately out of order: frames 30, 10, 11, 12, 40, 10, 50, 50 must come back
  // as 10, 10, 11, 12, 30, 40, 50, 50. The last line also checks that tabs and a carriage return
  // count as blank space.
  auto script = InputScript::Parse(
      "# a scripted tap\n"
      "30 press UIMainScreen/playButton   # the menu's play button\n"
      "\n"
      "10 down 100 200\n"
      "11 move 110.5 200 2\n"
      "12 up 110 200 2\n"
      "40 drag 300 400 500 400 20 1\n"
      "10 key jump\n"
      "50 key escape\n"
      "\t50\tkey\tv\r\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands();
  ASSERT_EQ(c.size(), 8u);
  using K = InputCommand::Kind;
  // Sorted by frame; within a frame in the order written.
  EXPECT_EQ(c[0].kind, K::Down);
  EXPECT_EQ(c[0].frame, 10);
  EXPECT_EQ(c[0].at, glm::vec2(100, 200));
  // The down line names no finger, so it falls back to finger 0.
  EXPECT_EQ(c[0].finger, 0);
  // Comments and blank lines count towards the line number: the comment, the press and the blank
  // line come before this command.
  EXPECT_EQ(c[0].line, 4);
  EXPECT_EQ(c[1].kind, K::Key);
  // The script's word "jump" stands for the Space key.
  EXPECT_EQ(c[1].key, engine::Key::Space);
  EXPECT_EQ(c[2].kind, K::Move);
  EXPECT_EQ(c[2].at, glm::vec2(110.5f, 200));
  EXPECT_EQ(c[2].finger, 2);
  EXPECT_EQ(c[3].kind, K::Up);
  EXPECT_EQ(c[4].kind, K::Press);
  EXPECT_EQ(c[4].path, "UIMainScreen/playButton");
  EXPECT_EQ(c[4].line, 2);
  EXPECT_EQ(c[5].kind, K::Drag);
  EXPECT_EQ(c[5].to, glm::vec2(500, 400));
  EXPECT_EQ(c[5].frames, 20);
  EXPECT_EQ(c[5].finger, 1);
  EXPECT_EQ(c[6].key, engine::Key::Escape);
  EXPECT_EQ(c[7].key, engine::Key::V);
}

TEST(InputScriptTest, AMalformedLineIsNamedByItsNumber) {
  struct Bad {
    const char* text;
    const char* message;
  };
  const Bad cases[] = {
      {"x down 1 2", "line 1: the frame must be a whole number"},
      {"-1 down 1 2", "line 1: the frame must be a whole number"},
      {"# fine\n5", "line 2: a command must follow the frame"},
      {"5 tap 1 2", "line 1: unknown command 'tap'"},
      {"5 down 1", "line 1: down takes X Y [FINGER]"},
      {"5 up 1 2 3 4", "line 1: up takes X Y [FINGER]"},
      {"5 move 1 y", "line 1: move: X and Y must be pixels"},
      {"5 down -3 2", "line 1: down: X and Y must be pixels"},
      {"5 down 1 2 -1", "line 1: down: FINGER must be a whole number"},
      {"1 down 1 2\n\n3 drag 1 2 3 4", "line 3: drag takes X1 Y1 X2 Y2 FRAMES"},
      {"3 drag 1 2 3 4 0", "line 1: drag: FRAMES must be a whole number from 1"},
      {"3 key space", "line 1: key takes one of escape, jump, v, not 'space'"},
      {"3 key", "line 1: key takes one of escape, jump, v"},
      {"3 press", "line 1: press takes one control path"},
      {"3 press A B", "line 1: press takes one control path"},
  };
  for (const Bad& bad : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(bad.text, error)) << bad.text;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the message may go on with more detail after the expected words.
    EXPECT_EQ(error.rfind(bad.message, 0), 0u) << bad.text << " -> " << error;
  }
}

TEST(InputScriptTest, AnEmptyScriptIsFineAndAMissingFileIsNamed) {
  std::string error;
  auto empty = InputScript::Parse("# nothing\n\n   \n", error);
  // No commands is a valid result: the optional holds a script with an empty list, while a parse
  // error gives no script at all.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->commands().empty());
  EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
  // Only the path is looked for, so the rest of the message may change freely.
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos) << error;
}

}  // namespace
