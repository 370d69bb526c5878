/*
 * Checks how a display name, an id and a shortened URL are cut out of a path or address.
 */
#include <gtest/gtest.h>

#include "data/FileExtend.h"
#include "data/FileUtils.h"

namespace {

TEST(FileUtilsTest, NamesAndIdsFromPaths) {
  EXPECT_EQ(FileUtils::GetNameByPath("https://x.org/music/Night Run - Theme-2 final .mp3"),
            "Night Run - Theme-2 final");
  // A run of spaces and hyphens collapses into one underscore, so " - " gives a single "_".
  EXPECT_EQ(FileUtils::GetIdByPath("https://x.org/music/Night Run - Theme-2 final .mp3"), "Night_Run_Theme_2_final");
  EXPECT_EQ(FileUtils::GetNameByPath("tracks/no_dot_here"), "");
  EXPECT_EQ(FileUtils::GetNameByPath(""), "");
  EXPECT_EQ(FileUtils::GetNameByPath("a/archive.tar.gz"), "archive");
}

TEST(FileUtilsTest, HideUrlKeepsTheLastThreeParts) {
  EXPECT_EQ(FileExtend::HideUrl("one/slash"), "");
  EXPECT_EQ(FileExtend::HideUrl("a/b/c/d"), "b/c/d");
  // The scheme goes because only three slash-separated parts survive.
  EXPECT_EQ(FileExtend::HideUrl("https://cdn.example.com/shots/x.png"), "cdn.example.com/shots/x.png");
}

}  // namespace
