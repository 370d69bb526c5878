/*
 * Pins down the number and text formatting: custom patterns, fixed decimals, default number texts,
 * composite strings with numbered items, and enum names. Expected results are exact strings, so
 * rounding, sign and digit count are all part of the contract. Faulty items must come back
 * unchanged with a warning rather than throw.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/util/LogCapture.h"

namespace engine {
namespace {

struct NumberCase {
  double value;
  // Picks the overload: true narrows the value to float first, which changes the digits that
  // rounding starts from.
  bool asFloat;
  const char* pattern;
  const char* expected;
};

class CustomPatternTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CustomPatternTest, FormatsLikeTheGameTexts) {
  const NumberCase& c = GetParam();
  const std::string text =
      c.asFloat ? FormatNumber(static_cast<float>(c.value), c.pattern) : FormatNumber(c.value, c.pattern);
  EXPECT_EQ(text, c.expected) << c.value << " with \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, CustomPatternTest,
                         ::testing::Values(
                             // the timer: "00.00"
                             NumberCase{5.5, true, "00.00", "05.50"}, NumberCase{0.0, true, "00.00", "00.00"},
                             NumberCase{123.456, false, "00.00", "123.46"}, NumberCase{12.345, true, "00.00", "12.35"},
                             NumberCase{2.675, false, "00.00", "02.68"}, NumberCase{59.999, true, "00.00", "60.00"},
                             NumberCase{-0.004, false, "00.00", "00.00"}, NumberCase{-1.005, false, "00.00", "-01.01"},
                             // the countdown "#0", percent label "0"
                             NumberCase{7.6, true, "#0", "8"}, NumberCase{0.0, false, "#0", "0"},
                             NumberCase{2.5, false, "#0", "3"}, NumberCase{-2.5, false, "#0", "-3"},
                             NumberCase{0.4, false, "#", ""}, NumberCase{99.4, false, "0", "99"},
                             // optional decimals, grouping, scaling, percent, literals
                             NumberCase{0.5, false, "0.#", "0.5"}, NumberCase{1.0, false, "0.#", "1"},
                             NumberCase{1.0, false, "0.0#", "1.0"}, NumberCase{1234567, false, "#,##0", "1,234,567"},
                             NumberCase{1234.5, false, "#,##0.##", "1,234.5"}, NumberCase{1234567, false, "0,", "1235"},
                             NumberCase{0.256, false, "0%", "26%"}, NumberCase{0.5, false, ".00", ".50"},
                             NumberCase{1.5, false, ".00", "1.50"}, NumberCase{3, false, "'x'0", "x3"},
                             NumberCase{3, false, "\\#0", "#3"}, NumberCase{3, false, "0 s", "3 s"}));

TEST(FormatTest, IntegersUseAllTheirDigits) {
  EXPECT_EQ(FormatNumber(42, "0000"), "0042");
  EXPECT_EQ(FormatNumber(-7, "00"), "-07");
  // This is 2^53 + 1, which a double cannot hold; going through one would end in 2.
  EXPECT_EQ(FormatNumber(9007199254740993LL, "0"), "9007199254740993");
  // The smallest value has no positive counterpart in long long, so simply negating it would
  // overflow.
  EXPECT_EQ(FormatNumber(std::numeric_limits<long long>::min(), "#,##0"), "-9,223,372,036,854,775,808");
}

TEST(FormatTest, FixedDecimalsRoundHalfAwayFromZero) {
  EXPECT_EQ(FormatFixed(0.25, 1), "0.3");
  // As a float 0.35 lies just below the half and would round down to 0.3 if its exact value were
  // used.
  EXPECT_EQ(FormatFixed(0.35f, 1), "0.4");  // 7 significant digits of the float first
  EXPECT_EQ(FormatFixed(-0.25, 1), "-0.3");
  EXPECT_EQ(FormatFixed(-0.04, 1), "0.0");
  EXPECT_EQ(FormatFixed(4.9999f, 1), "5.0");
  EXPECT_EQ(FormatFixed(1234.5, 0, true), "1,235");
  EXPECT_EQ(FormatFixed(2.0, 0), "2");
}

TEST(FormatTest, DefaultTextIsShortestRoundTrip) {
  EXPECT_EQ(FormatDefault(0.1), "0.1");
  EXPECT_EQ(FormatDefault(2.5f), "2.5");
  EXPECT_EQ(FormatDefault(100.0), "100");
  // Floats need up to nine digits to read back as the same value; widening to double first would
  // print more.
  EXPECT_EQ(FormatDefault(1.f / 3.f), "0.33333334");
  EXPECT_EQ(FormatDefault(0.1f + 0.2f), "0.3");
  EXPECT_EQ(FormatDefault(0.1 + 0.2), "0.30000000000000004");
  // Doubles stay in plain digits up to 15 of them and switch to an exponent at 1E+15. Floats
  // switch at 1E+08, and small values switch somewhere below 0.0001.
  EXPECT_EQ(FormatDefault(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatDefault(1e15), "1E+15");
  EXPECT_EQ(FormatDefault(16777216.f), "16777216");
  EXPECT_EQ(FormatDefault(1e8f), "1E+08");
  EXPECT_EQ(FormatDefault(0.0001), "0.0001");
  EXPECT_EQ(FormatDefault(0.000015), "1.5E-05");
  EXPECT_EQ(FormatDefault(-0.0), "0");
  EXPECT_EQ(FormatDefault(-2.75), "-2.75");
  EXPECT_EQ(FormatDefault(std::nan("")), "NaN");
  EXPECT_EQ(FormatDefault(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// The gap at 1 is used below to format a value that has no name.
enum class Mood { Calm = 0, Angry = 2 };
// Found through the enum's namespace by argument type; the parameter's value is not used. Format
// and TryParseEnum both depend on this table.
constexpr std::array<EnumName<Mood>, 2> EnumNames(Mood) { return {{{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}}; }
// Has no EnumNames overload, so it must print as its number.
enum class Unnamed { A = 4 };

TEST(FormatTest, CompositePatterns) {
  EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
  EXPECT_EQ(Format("+{0}", 25), "+25");
  EXPECT_EQ(Format("coin_x_{0}", 3), "coin_x_3");
  EXPECT_EQ(Format("{0}", 0.5f), "0.5");
  EXPECT_EQ(Format("{0:00.00}", 5.5f), "05.50");
  EXPECT_EQ(Format("{0:F1}", 2.25), "2.3");
  EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
  EXPECT_EQ(Format("{0:D3}", 7), "007");
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  // The number after the comma is a minimum width: positive aligns right, negative aligns left.
  EXPECT_EQ(Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
  EXPECT_EQ(Format("{1} {0} {1}", "a", std::string("b")), "b a b");
  EXPECT_EQ(Format("{0} {1}", true, 'x'), "True x");
  EXPECT_EQ(Format("Cannot found buff '{0}'", Mood::Angry), "Cannot found buff 'Angry'");
  EXPECT_EQ(Format("{0}", static_cast<Mood>(1)), "1");
  EXPECT_EQ(Format("{0}", Unnamed::A), "4");
}

TEST(FormatTest, BrokenItemsAreCopiedAndLogged) {
  LogCapture log;
  EXPECT_EQ(Format("a {1} b", 5), "a {1} b");
  EXPECT_EQ(Format("x {0", 5), "x {0");
  EXPECT_EQ(Format("{a}", 5), "{a}");
  // One warning per broken item: an index without an argument, a missing closing brace and a name
  // in place of an index.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
}

// Content text may carry any number of digits in an item; none of them may overflow or allocate without bound.
TEST(FormatTest, HugeAlignmentIsCutAndHugeIndexHasNoArgument) {
  LogCapture log;
  // 2^32 + 1 would wrap to a width of 1 in 32 bits; instead the width is cut to 1000.
  const std::string right = Format("{0,4294967297}", 7);
  EXPECT_EQ(right.size(), 1000u);
  EXPECT_EQ(right.back(), '7');
  const std::string left = Format("{0,-99999999999999999999999}", 7);
  EXPECT_EQ(left.size(), 1000u);
  EXPECT_EQ(left.front(), '7');
  // Exactly at the limit, so nothing is cut; the three warnings below come from the two cut widths
  // and the huge index.
  EXPECT_EQ(Format("{0,1000}", 7).size(), 1000u);
  EXPECT_EQ(Format("{18446744073709551616}", 7), "{18446744073709551616}");  // would wrap to 0
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
}

TEST(FormatTest, EnumNamesParseBack) {
  Mood mood = Mood::Calm;
  EXPECT_TRUE(TryParseEnum("Angry", mood));
  EXPECT_EQ(mood, Mood::Angry);
  // Matching is case-sensitive, and a failed parse leaves the output as it was.
  EXPECT_FALSE(TryParseEnum("angry", mood));
  EXPECT_EQ(mood, Mood::Angry);
}

}  // namespace
}  // namespace engine
