/*
 * Pins edge cases of the text helpers: é keeps its case, a suffix longer than the text never
 * matches, and replacement runs left to right without rescanning, so "aaa" gives "ba".
 */
#include "engine/util/StringUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(StringUtilTest, CaseTrimAndReplace) {
  EXPECT_EQ(ToUpper("high score é"), "HIGH SCORE é");
  EXPECT_EQ(ToLower("On_Enemy"), "on_enemy");
  EXPECT_EQ(Trim(" \t name \r\n"), "name");
  EXPECT_EQ(TrimStart("  a "), "a ");
  EXPECT_EQ(TrimEnd("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_TRUE(StartsWith("base_Key", "base_"));
  EXPECT_FALSE(EndsWith("a", "ab"));
  EXPECT_EQ(ReplaceAll("a+b+c", "+", "%20"), "a%20b%20c");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
}

}  // namespace
}  // namespace engine
