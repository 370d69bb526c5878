/*
 * Checks conversion between UTF-8 bytes and code points in both directions. A table of byte
 * strings, valid and malformed, drives one parameterised test of Decode. Two plain tests then
 * confirm that Encode undoes Decode on well-formed text and that values which are not legal code
 * points are written as the replacement character.
 */
#include "engine/text/Utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Utf8;

struct DecodeCase {
  const char* what;
  // Built from a plain literal, so a zero byte inside a case would cut the string short there.
  std::string bytes;
  std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
  EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected) << GetParam().what;
}

// Expected once per rejected byte, not once per broken sequence: the cut-off E2 82 gives two, the
// surrogate ED A0 80 three and F4 90 80 80 four.
constexpr char32_t R = Utf8::kReplacement;

// A literal is split where a hex digit follows a \x escape, because "\x80b" would be read as one
// longer escape.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(DecodeCase{"ascii", "Play", U"Play"},
                                           DecodeCase{"accented latin", "caf\xC3\xA9 \xC3\xB1", U"caf\u00E9 \u00F1"},
                                           DecodeCase{"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                                      U"\u041F\u0440\u0438\u0432\u0435\u0442"},
                                           DecodeCase{"three bytes", "\xE2\x82\xAC", U"\u20AC"},
                                           DecodeCase{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                                           DecodeCase{"lone continuation",
                                                      "a\x80"
                                                      "b",
                                                      std::u32string{U'a', R, U'b'}},
                                           DecodeCase{"truncated at the end", "a\xE2\x82", std::u32string{U'a', R, R}},
                                           DecodeCase{"truncated before ascii",
                                                      "\xE2\x82"
                                                      "A",
                                                      std::u32string{R, R, U'A'}},
                                           DecodeCase{"overlong slash", "\xC0\xAF", std::u32string{R, R}},
                                           DecodeCase{"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
                                           DecodeCase{"beyond U+10FFFF", "\xF4\x90\x80\x80",
                                                      std::u32string{R, R, R, R}},
                                           DecodeCase{"invalid lead byte",
                                                      "\xFF"
                                                      "x",
                                                      std::u32string{R, U'x'}}));

TEST(Utf8, EncodeIsTheInverseOfDecodeForValidText) {
  const std::string texts[] = {"", "Hello",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e",
                               "\xD0\x96\xD1\x91\xD0\xBB\xD1\x82\xD1\x8B\xD0\xB9", "\xE2\x82\xAC\xF0\x9F\x98\x80"};
  // Holds for well-formed input alone: malformed bytes decode to replacements and would not come
  // back as they were.
  for (const std::string& t : texts) EXPECT_EQ(Utf8::Encode(Utf8::Decode(t)), t);
  // Length counts code points, so these four bytes, two Cyrillic letters, give 2.
  EXPECT_EQ(Utf8::Length("\xD0\x96\xD1\x91"), 2u);
}

TEST(Utf8, EncodingAnInvalidCodePointWritesTheReplacement) {
  // D800 is a surrogate and 110000 lies one past the last code point; EF BF BD is U+FFFD in UTF-8.
  EXPECT_EQ(Utf8::Encode(std::u32string{static_cast<char32_t>(0xD800)}), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8::Encode(std::u32string{static_cast<char32_t>(0x110000)}), "\xEF\xBF\xBD");
}

}  // namespace
