/*
 * Checks that HtmlColor turns hex strings and colour names into RGBA values from 0 to 1, rejects
 * malformed text with an empty result, and writes colours back as upper-case hex.
 */
#include "engine/render/HtmlColor.h"

#include <gtest/gtest.h>

namespace {

using engine::HtmlColor;

TEST(HtmlColor, ParsesHexFormsAndNames) {
  struct Case {
    const char* text;
    glm::vec4 color;
  };
  // Short forms double each digit, so the alpha 8 in #0008 means 88 hex, or 136 of 255. Names
  // match whatever their case.
  const Case cases[] = {{"#FF0000", {1, 0, 0, 1}},
                        {"#00ff0080", {0, 1, 0, 128 / 255.f}},
                        {"#fff", {1, 1, 1, 1}},
                        {"#0008", {0, 0, 0, 136 / 255.f}},
                        {"#FFD700", {1, 215 / 255.f, 0, 1}},
                        {"Red", {1, 0, 0, 1}},
                        {"clear", {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    auto got = HtmlColor::Parse(c.text);
    ASSERT_TRUE(got.has_value()) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.color[i], 1e-4f) << c.text;
  }
  // Covers wrong digit counts, non-hex digits, a missing # and a word that merely begins with a
  // colour name.
  for (const char* bad : {"", "#", "#12345", "#GGGGGG", "FF0000", "#FF00000", "reddish"})
    EXPECT_FALSE(HtmlColor::Parse(bad).has_value()) << bad;
}

TEST(HtmlColor, HexRoundTrips) {
  // 0.5 * 255 = 127.5 rounds up to 128, hex 80. Alpha is written only on request: 0.2 * 255 = 51,
  // hex 33.
  EXPECT_EQ(HtmlColor::ToHex({1, 0.5f, 0, 1}), "#FF8000");
  EXPECT_EQ(HtmlColor::ToHex({0, 0, 1, 0.2f}, true), "#0000FF33");
  EXPECT_EQ(HtmlColor::ToHex(*HtmlColor::Parse("#12AB9F"), false), "#12AB9F");
}

}  // namespace
