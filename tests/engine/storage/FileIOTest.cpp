/*
 * Exercises reading, writing, atomic replacement and the choice of the data folder on real files
 * in a temporary folder. An atomic write puts the new content into a .tmp file beside the target
 * and then renames it, so looking at both names tells how far a write got. Failures come back as
 * false with an error text.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/storage/FileIO.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// Uses EXPECT because ASSERT macros return without a value, which a function returning a string
// cannot do. A failed read marks the test as failed and still returns.
std::string Read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(engine::FileIO::ReadText(path, text));
  return text;
}

TEST(FileIOTest, WriteAtomicReplacesTheWholeContent) {
  TempFolder folder;
  const std::string path = folder.File("sub/dir/file.bin");  // folders are made on the way
  ASSERT_TRUE(engine::FileIO::WriteAtomic(path, Bytes("a much longer first content")));
  // The second content is shorter on purpose: overwriting in place without truncation would leave
  // "shorth longer first content".
  ASSERT_TRUE(engine::FileIO::WriteAtomic(path, Bytes("short")));
  EXPECT_EQ(Read(path), "short");
  EXPECT_FALSE(engine::FileIO::Exists(path + ".tmp"));
}

TEST(FileIOTest, ReadAllRefusesFilesAboveTheLimitAndReportsMissingOnes) {
  TempFolder folder;
  const std::string path = folder.File("f");
  ASSERT_TRUE(engine::FileIO::WriteAll(path, Bytes("0123456789")));
  std::vector<std::uint8_t> out;
  std::string error;
  // The limit is inclusive: 10 bytes are refused at 9 and accepted at 10. The message gives the
  // actual size.
  EXPECT_FALSE(engine::FileIO::ReadAll(path, out, &error, 9));
  EXPECT_NE(error.find("10 bytes"), std::string::npos) << error;
  EXPECT_TRUE(engine::FileIO::ReadAll(path, out, &error, 10));
  EXPECT_EQ(out.size(), 10u);
  EXPECT_FALSE(engine::FileIO::ReadAll(folder.File("missing"), out, &error));
  EXPECT_FALSE(error.empty());
}

TEST(FileIOTest, MoveReplacesAndDeleteToleratesMissingFiles) {
  TempFolder folder;
  ASSERT_TRUE(engine::FileIO::WriteAll(folder.File("a"), Bytes("new")));
  ASSERT_TRUE(engine::FileIO::WriteAll(folder.File("b"), Bytes("old")));
  ASSERT_TRUE(engine::FileIO::Move(folder.File("a"), folder.File("b")));
  EXPECT_EQ(Read(folder.File("b")), "new");
  EXPECT_FALSE(engine::FileIO::Exists(folder.File("a")));
  EXPECT_TRUE(engine::FileIO::Delete(folder.File("b")));
  // The file is already gone here, and its absence counts as success.
  EXPECT_TRUE(engine::FileIO::Delete(folder.File("b")));
  EXPECT_FALSE(engine::FileIO::Exists(folder.File("b")));
}

TEST(FileIOTest, AWriteIntoAMissingPlaceFailsWithAReason) {
  TempFolder folder;
  ASSERT_TRUE(engine::FileIO::WriteAll(folder.File("plain"), Bytes("x")));
  std::string error;
  // A regular file stands where a folder is needed, so the write fails whatever permissions the
  // test runs with.
  EXPECT_FALSE(engine::FileIO::WriteAtomic(folder.File("plain/inside"), Bytes("y"), &error));
  EXPECT_FALSE(error.empty());
}

TEST(FileIODeathTest, AProcessKilledBetweenWriteAndRenameLeavesTheOldFile) {
  // The "fast" style forks without re-running the test, so the child writes into this test's own folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  TempFolder folder;
  const std::string path = folder.File("save");
  ASSERT_TRUE(engine::FileIO::WriteAtomic(path, Bytes("previous progress")));
  // The hook runs once the .tmp file is written but before the rename. SIGKILL cannot be caught,
  // so no cleanup runs in the child. The hook is set only in the child's memory, which leaves the
  // parent's later write unaffected.
  EXPECT_EXIT(
      {
        engine::FileIO::SetBeforeReplaceHookForTest([](const std::string&) { std::raise(SIGKILL); });
        engine::FileIO::WriteAtomic(path, Bytes("half-done"));
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Read(path), "previous progress");
  EXPECT_EQ(Read(path + ".tmp"), "half-done") << "the child did get as far as the rename";
  // A .tmp file left by a killed write must not block the next one.
  ASSERT_TRUE(engine::FileIO::WriteAtomic(path, Bytes("next save")));
  EXPECT_EQ(Read(path), "next save");
}

TEST(DataFolderTest, FollowsTheXdgRulesAndTheOverride) {
  EXPECT_EQ(engine::DataFolder::PlatformPath("/xdg", "/home/p"), "/xdg/crewfall");
  EXPECT_EQ(engine::DataFolder::PlatformPath("", "/home/p"), "/home/p/.local/share/crewfall");
  // A relative XDG path is ignored like an empty one, and the home folder is used.
  EXPECT_EQ(engine::DataFolder::PlatformPath("relative", "/home/p"), "/home/p/.local/share/crewfall");
  TempFolder folder;
  const std::string wanted = folder.File("made/on/first/use/");
  ScopedFolderOverride dataFolder(ScopedFolderOverride::Folder::Data, wanted);
  // Checked before Path(), which creates the folder. The trailing slash of the override is
  // dropped.
  EXPECT_EQ(engine::DataFolder::PathWithoutCreating(), folder.File("made/on/first/use"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("made")));
  EXPECT_EQ(engine::DataFolder::Path(), folder.File("made/on/first/use"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("made/on/first/use")));
}

}  // namespace
