/*
 * Runs the game without a window for a fixed number of frames and checks its time, its summary and
 * the error lines it logs, along with the command line options that start such runs. A run gives
 * back a result with its own error text; the error line count is kept by the log, so the strict
 * test compares it before and after each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"
#include "support/LogCheckedTest.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"

namespace {

// At 60 frames a second, 600 frames are 10 s; the tolerance leaves room for rounding as the steps
// add up. Equal seeds must give equal summaries, so nothing that varies from run to run may be
// printed there.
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
  // Words after the two command words are kept in order for the command itself to read.
  EXPECT_EQ(save.options->rest, std::vector<std::string>{"/tmp/GameData.gd"});

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  for (const Bad& bad : {Bad{{"--frames", "x"}, "--frames"}, Bad{{"--frobnicate"}, "unknown option"},
                         Bad{{"--seed"}, "--seed"}, Bad{{"assets"}, "assets check"}, Bad{{"stray"}, "unexpected"}}) {
    auto r = ParseCommandLine(bad.args);
    EXPECT_FALSE(r.options);
    // The expected text may stand anywhere in the message, since some errors do not begin with the
    // option.
    EXPECT_NE(r.error.find(bad.message), std::string::npos) << r.error;
  }
}

// --strict fails a run on the error lines it logged, counted wherever they went (a capture swallows them here).
using StrictRunTest = LogCheckedTest;

TEST_F(StrictRunTest, ErrorLinesOfARunAreCountedAndOnlyErrorLines) {
  auto strict = ParseCommandLine({"--headless", "--strict", "--frames", "5"});
  ASSERT_TRUE(strict.options);
  EXPECT_TRUE(strict.options->strict);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options->strict);
  EXPECT_NE(UsageText().find("--strict"), std::string::npos);

  // The count is not reset for this test, so the checks compare with its value at the start.
  std::uint64_t before = engine::Log::ErrorLineCount();
  log.Expect(engine::LogLevel::Warning, "a warning does not count");
  engine::Log::Warning("a warning does not count");
  engine::Log::Info("nor does information");
  EXPECT_EQ(engine::Log::ErrorLineCount(), before);

  log.Expect(engine::LogLevel::Warning, "[LoadData] Error GameData NOT found");  // a throwaway folder: no save yet
  HeadlessResult clean = RunHeadless(5, 1);
  ASSERT_EQ(clean.error, "");
  EXPECT_EQ(engine::Log::ErrorLineCount(), before) << log.Problems();

  TempDir data{"strict-run"};
  // Readable as a file but not as a save, so the run gets as far as decoding it and fails there.
  ASSERT_TRUE(engine::FileIO::WriteAtomic((data / "GameData.gd").string(), std::string("not a saved game")));
  log.ExpectContaining(engine::LogLevel::Error, "[LoadData]: Exception: GameData ");
  log.ExpectContaining(engine::LogLevel::Warning, "[SaveData] GameData: the earlier file could not be read; kept as ");
  // Declared outside the block, so the result can be checked after the folder override has ended.
  HeadlessResult damaged;
  {
    ScopedFolderOverride dataFolder(ScopedFolderOverride::Folder::Data, data.path());
    // The last argument makes the run use the data folder set above, where the damaged save lies,
    // in place of a throwaway one.
    damaged = RunHeadless(5, 1, /*useOwnDataFolder=*/true);
  }
  // A damaged save does not stop the run: its own error stays empty, and only the count of error
  // lines tells of it.
  ASSERT_EQ(damaged.error, "");
  EXPECT_GE(engine::Log::ErrorLineCount(), before + 1) << "the unreadable save is an error line";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoadData]: Exception: GameData "));
}

}  // namespace
