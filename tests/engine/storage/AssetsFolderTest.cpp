#include "engine/storage/AssetsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A packaged game finds its content from where its executable is, whatever the source tree of its build.
TEST(AssetsFolder, TheBuiltInFolderIsFoundBesideTheExecutableBeforeTheSourceTree) {
  TempDir temp("assets-folder");
  const fs::path prefix = temp / "prefix";
  const std::string bin = (prefix / "bin").string();
  const std::string source = (temp / "source" / "assets").string();
  fs::create_directories(bin);
  EXPECT_EQ(engine::AssetsFolder::FindBuiltIn(bin, source), source);  // a build tree: nothing installed
  EXPECT_EQ(engine::AssetsFolder::FindBuiltIn("", source), source);   // the executable's place is unknown

  fs::create_directories(prefix / "share" / "crewfall");
  EXPECT_EQ(engine::AssetsFolder::FindBuiltIn(bin, source), (prefix / "share" / "crewfall").string());

  fs::create_directories(prefix / "bin" / "assets");  // an unpacked archive: content right beside the executable
  EXPECT_EQ(engine::AssetsFolder::FindBuiltIn(bin, source), (prefix / "bin" / "assets").string());
}

TEST(AssetsFolder, TheExecutableFolderHoldsTheRunningTests) {
  const std::string folder = engine::AssetsFolder::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(engine::AssetsFolder::Path().empty());
}

}  // namespace
