/*
 * Pins which texts the three number parsers accept: a strict float form, a looser one with sign,
 * exponent and surrounding spaces, and 64-bit integers. Failed parses must leave the output
 * variable as it was, whatever decimal mark the process locale uses.
 */
#include "engine/util/NumberParse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {

// Presets a sentinel so that a failed parse which still wrote its output is caught, and turns
// failure into nullopt for a one-line comparison.
std::optional<float> Strict(std::string_view text) {
  float v = -123.f;
  if (!TryParseFloat(text, v)) {
    EXPECT_EQ(v, -123.f) << "failure must leave the output alone";
    return std::nullopt;
  }
  return v;
}

TEST(NumberParseTest, StrictFloatAcceptsOnlyDigitsAndOnePoint) {
  EXPECT_EQ(Strict("0.25"), 0.25f);
  EXPECT_EQ(Strict("12"), 12.f);
  EXPECT_EQ(Strict(".5"), 0.5f);
  EXPECT_EQ(Strict("3."), 3.f);
  EXPECT_EQ(Strict("0.1"), 0.1f);
  // 2^24 + 1 lies halfway between two floats; the tie goes to the even one, 16777216.
  EXPECT_EQ(Strict("16777217"), 16777216.f);  // nearest float
  for (const char* bad : {"", ".", "-2", "+1", "1e3", " 1", "1 ", "1,5", "1.2.3", "0x10", "inf", "nan", "1_0",
                          "99999999999999999999999999999999999999999"})
    EXPECT_EQ(Strict(bad), std::nullopt) << bad;
}

TEST(NumberParseTest, InvariantFloatAllowsSignExponentAndSpace) {
  float v = 0.f;
  EXPECT_TRUE(TryParseFloatInvariant(" -1.5e3 ", v));
  EXPECT_EQ(v, -1500.f);
  EXPECT_TRUE(TryParseFloatInvariant("+.5", v));
  EXPECT_EQ(v, 0.5f);
  EXPECT_FALSE(TryParseFloatInvariant("1e", v));
  EXPECT_FALSE(TryParseFloatInvariant("1,5", v));
  EXPECT_FALSE(TryParseFloatInvariant("- 1", v));
}

TEST(NumberParseTest, IgnoresTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the returned buffer.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  float v = 0.f;
  const bool ok = TryParseFloat("2.5", v);
  const bool comma = TryParseFloat("2,5", v);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_TRUE(ok);
  EXPECT_FALSE(comma);
  EXPECT_EQ(v, 2.5f);
}

TEST(NumberParseTest, Int64CoversItsRangeExactly) {
  std::int64_t v = 0;
  EXPECT_TRUE(TryParseInt64(" -42 ", v));
  EXPECT_EQ(v, -42);
  EXPECT_TRUE(TryParseInt64("9223372036854775807", v));
  EXPECT_EQ(v, INT64_MAX);
  // This magnitude is one more than INT64_MAX, so parsing the digits as positive and negating
  // afterwards would overflow.
  EXPECT_TRUE(TryParseInt64("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  EXPECT_FALSE(TryParseInt64("9223372036854775808", v));
  EXPECT_FALSE(TryParseInt64("1.0", v));
  EXPECT_FALSE(TryParseInt64("-", v));
  EXPECT_FALSE(TryParseInt64("", v));
  // Still the last successful result: none of the four failures wrote to v.
  EXPECT_EQ(v, INT64_MIN);
}

}  // namespace
}  // namespace engine
