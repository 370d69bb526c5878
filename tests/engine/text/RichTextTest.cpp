/*
 * Checks how markup is split into spans of text with one size and one color. Parse starts from a
 * base size and color, lets well-formed tags change them, and leaves everything else in the text
 * as typed; Strip returns just the visible text.
 */
#include "engine/text/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::RichText;

const glm::vec4 kWhite{1.f};

struct Span {
  std::u32string text;
  float size;
  glm::vec4 color;
};

// Parses with base size 20 and white, so untagged text must come back with these. The size check
// returns early on a mismatch, which keeps the loop from indexing past the end of expected.
void ExpectSpans(const char* markup, const std::vector<Span>& expected) {
  auto spans = RichText::Parse(markup, 20.f, kWhite);
  ASSERT_EQ(spans.size(), expected.size()) << markup;
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].text, expected[i].text) << markup << " span " << i;
    EXPECT_FLOAT_EQ(spans[i].size, expected[i].size) << markup << " span " << i;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(spans[i].color[c], expected[i].color[c], 1e-3f) << markup << " span " << i;
  }
}

TEST(RichText, SizeAndColorTagsMakeSpans) {
  const glm::vec4 red{1, 0, 0, 1};
  ExpectSpans("plain", {{U"plain", 20, kWhite}});
  ExpectSpans("<size=40>big</size> small", {{U"big", 40, kWhite}, {U" small", 20, kWhite}});
  // A percentage is relative to the base: 150% of 20 is 30.
  ExpectSpans("<size=150%>x</size>", {{U"x", 30, kWhite}});
  ExpectSpans("<size=12px>x</size>", {{U"x", 12, kWhite}});
  ExpectSpans("a<color=#FF0000>b</color>c", {{U"a", 20, kWhite}, {U"b", 20, red}, {U"c", 20, kWhite}});
  // The last two of eight digits are alpha: hexadecimal 80 is 128, or 128/255.
  ExpectSpans("<color=#00FF0080>g</color>", {{U"g", 20, {0, 1, 0, 128.f / 255.f}}});
  // Closing the inner tag restores size 20 while the outer red stays in force.
  ExpectSpans("<color=red><size=10>x</size>y</color>", {{U"x", 10, red}, {U"y", 20, red}});
  ExpectSpans("<color=\"#FF0000\">q</color>", {{U"q", 20, red}});
  ExpectSpans("<size=30>unclosed", {{U"unclosed", 30, kWhite}});
  // Bold and italic tags are removed without starting a new span, so the text joins into one.
  ExpectSpans("<b>bold</b> <i>it</i>", {{U"bold it", 20, kWhite}});
  // The input is UTF-8 and spans hold code points: the bytes D0 96 become U+0416.
  ExpectSpans("\xD0\x96<size=8>\xD1\x91</size>", {{U"\u0416", 20, kWhite}, {U"\u0451", 8, kWhite}});
}

TEST(RichText, WhatIsNotAKnownWellFormedTagStaysAsTyped) {
  // Covers unknown names, a closing tag without an opening one, malformed or negative values, and
  // a tag that never ends.
  const char* literal[] = {"a <foo> b",
                           "x </color> y",
                           "<size=abc>t",
                           "<color=#GG0000>t",
                           "<color=#12345>t",
                           "1 < 2 > 0",
                           "open <size=10 never closed",
                           "<size=-5>t"};
  for (const char* text : literal) {
    auto spans = RichText::Parse(text, 20.f, kWhite);
    ASSERT_EQ(spans.size(), 1u) << text;
    EXPECT_EQ(RichText::Strip(text), text);
  }
}

TEST(RichText, StripKeepsOnlyWhatIsShown) {
  EXPECT_EQ(RichText::Strip("You earned <color=#FFD700><size=48>+250</size></color> gold"), "You earned +250 gold");
  EXPECT_EQ(RichText::Strip(""), "");
}

}  // namespace
