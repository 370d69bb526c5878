/*
 * Checks font loading and metrics, then how text is measured, wrapped, aligned and stacked into
 * lines. Layout returns glyphs and lines, where a line refers to its glyphs by first index and
 * count, and Measure gives the size alone. Expected values are mostly relations between two
 * layouts, because exact widths depend on the installed font; the fallback font is the exception.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Font.h"

namespace {

using engine::Font;
using engine::TextAlignH;
using engine::TextAlignV;
using engine::TextLayout;
using engine::TextStyle;

TextStyle Style(float size = 32.f) {
  TextStyle s;
  s.size = size;
  return s;
}

TEST(Font, TheDefaultFontIsRealAndCoversLatinAccentsAndCyrillic) {
  const Font& font = *Font::Default();
  ASSERT_FALSE(font.isFallback()) << "DejaVu Sans should be installed";
  for (char32_t c : {U'A', U'z', U'\u00E9', U'\u00DF', U'\u0416', U'\u0451', U'\u044F', U'\u20AC'})
    EXPECT_TRUE(font.HasGlyph(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(font.HasGlyph(U'\uE000'));  // private use: no glyph
  Font::LineMetrics m = font.Metrics(32.f);
  EXPECT_GT(m.ascent, 20.f);
  EXPECT_LT(m.descent, 0.f);
  // Advances scale linearly with size, so 64 must give twice the advance of 32.
  EXPECT_NEAR(font.Advance(U'W', 64.f), 2.f * font.Advance(U'W', 32.f), 1e-3f);
}

TEST(Font, AMissingFileGivesAMessageNamingIt) {
  std::string error;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  // Three bytes cannot be a font; the name passed along serves to identify the source in the
  // message.
  EXPECT_EQ(Font::FromBytes({1, 2, 3}, "junk.ttf", &error), nullptr);
  EXPECT_NE(error.find("junk.ttf"), std::string::npos);
}

TEST(TextLayout, MeasureGrowsWithTextAndSizeAndLines) {
  TextStyle s = Style();
  glm::vec2 one = TextLayout::Measure("Hello", s);
  glm::vec2 two = TextLayout::Measure("Hello Hello", s);
  EXPECT_GT(one.x, 40.f);
  // More than double, because the space between the words has a width too.
  EXPECT_GT(two.x, 2.f * one.x);
  EXPECT_FLOAT_EQ(one.y, two.y);
  glm::vec2 cyr = TextLayout::Measure("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", s);  // "Привет"
  EXPECT_GT(cyr.x, 60.f);
  glm::vec2 lines = TextLayout::Measure("Hello\nHello\n", s);
  EXPECT_FLOAT_EQ(lines.x, one.x);
  EXPECT_NEAR(lines.y, 3.f * one.y, 1e-3f);  // the trailing break opens an empty line
  EXPECT_NEAR(TextLayout::Measure("Hello", Style(64.f)).x, 2.f * one.x, 1.f);
  EXPECT_EQ(TextLayout::Measure("", s).x, 0.f);
}

TEST(TextLayout, RichTextSizesChangeWidthAndLineHeight) {
  TextStyle s = Style();
  glm::vec2 plain = TextLayout::Measure("AB", s);
  glm::vec2 big = TextLayout::Measure("A<size=64>B</size>", s);
  EXPECT_GT(big.x, plain.x);
  // The tallest run sets the line's height. Size 64 against 32 should nearly double it, and 1.5
  // leaves a margin.
  EXPECT_GT(big.y, plain.y * 1.5f);
  s.richText = false;
  EXPECT_GT(TextLayout::Measure("A<size=64>B</size>", s).x, big.x);  // tags are shown as typed
}

TEST(TextLayout, WordWrapBreaksAtSpacesAndKeepsEveryLineInside) {
  TextStyle s = Style(24.f);
  s.wordWrap = true;
  const char* text = "the crew finished every mission before the lights went out";
  const float width = 200.f;
  auto result = TextLayout::Layout(text, s, {width, 400.f});
  ASSERT_GT(result.lines.size(), 2u);
  for (const auto& line : result.lines) EXPECT_LE(line.width, width + 0.01f);
  // No word is split: each line starts at a word's first letter (counted among the printable glyphs).
  std::vector<int> wordStarts;
  int printable = 0;
  bool inWord = false;
  for (const char* c = text; *c; ++c) {
    if (*c == ' ') {
      inWord = false;
      continue;
    }
    // Records the index of the word's first letter with spaces left out: in "the crew finished"
    // the words start at 0, 3 and 7.
    if (!inWord) wordStarts.push_back(printable);
    inWord = true;
    ++printable;
  }
  // Spaces produce no glyphs, which is what makes these indices comparable with firstGlyph.
  EXPECT_EQ(static_cast<int>(result.glyphs.size()), printable);
  for (const auto& line : result.lines)
    EXPECT_NE(std::find(wordStarts.begin(), wordStarts.end(), line.firstGlyph), wordStarts.end()) << line.firstGlyph;
  s.wordWrap = false;
  // Without wrapping the box width does not limit the line, so the text stays on one line.
  EXPECT_EQ(TextLayout::Layout(text, s, {width, 400.f}).lines.size(), 1u);
}

TEST(TextLayout, AWordLongerThanTheLineIsBrokenBetweenLetters) {
  TextStyle s = Style(24.f);
  s.wordWrap = true;
  auto result = TextLayout::Layout("Supercalifragilistic", s, {80.f, 400.f});
  ASSERT_GT(result.lines.size(), 2u);
  int glyphs = 0;
  for (const auto& line : result.lines) {
    EXPECT_LE(line.width, 80.01f);
    EXPECT_GT(line.glyphCount, 0);
    glyphs += line.glyphCount;
  }
  // The word has 20 letters, so the sum shows that breaking neither loses nor repeats one.
  EXPECT_EQ(glyphs, 20);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  TextStyle s = Style();
  const glm::vec2 box{400.f, 200.f};
  auto left = TextLayout::Layout("Hi", s, box);
  ASSERT_EQ(left.lines.size(), 1u);
  const float w = left.lines[0].width;
  const float firstX = left.glyphs[0].pen.x;
  s.alignH = TextAlignH::Center;
  // Centering moves the line by half the free width, right alignment by all of it. Adding firstX
  // keeps any offset the first glyph already has.
  EXPECT_NEAR(TextLayout::Layout("Hi", s, box).glyphs[0].pen.x, firstX + (box.x - w) * 0.5f, 1e-3f);
  s.alignH = TextAlignH::Right;
  EXPECT_NEAR(TextLayout::Layout("Hi", s, box).glyphs[0].pen.x, firstX + box.x - w, 1e-3f);

  // Vertical: top puts the first line's ascent at the top edge; bottom puts the last line's bottom at 0.
  s.alignH = TextAlignH::Left;
  const auto& top = left.lines[0];
  // The y axis points up and the box's bottom is 0, so the top edge is at 200.
  EXPECT_NEAR(top.baseline + top.ascent, box.y, 1e-3f);
  s.alignV = TextAlignV::Middle;
  auto middle = TextLayout::Layout("Hi", s, box);
  // Half the free height lies below the text: (200 - h) / 2 + h equals (200 + h) / 2, which is
  // where the first line's top must be.
  EXPECT_NEAR(middle.lines[0].baseline + middle.lines[0].ascent, (box.y + middle.size.y) * 0.5f, 1e-3f);
  s.alignV = TextAlignV::Bottom;
  auto bottom = TextLayout::Layout("Hi", s, box);
  EXPECT_NEAR(bottom.lines[0].baseline + bottom.lines[0].ascent, bottom.size.y, 1e-3f);
  EXPECT_LT(bottom.lines[0].baseline, middle.lines[0].baseline);
}

TEST(TextLayout, LinesStackDownwardsAndSpacingScalesThem) {
  TextStyle s = Style();
  auto two = TextLayout::Layout("a\nb", s, {100.f, 100.f});
  ASSERT_EQ(two.lines.size(), 2u);
  // Later lines have smaller baselines, so first minus second is positive.
  float step = two.lines[0].baseline - two.lines[1].baseline;
  EXPECT_GT(step, 30.f);
  s.lineSpacing = 2.f;
  auto wide = TextLayout::Layout("a\nb", s, {100.f, 100.f});
  EXPECT_NEAR(wide.lines[0].baseline - wide.lines[1].baseline, 2.f * step, 1e-3f);
  EXPECT_EQ(two.glyphs.size(), 2u);
  // Line indices start at 0, and the line break itself gives no glyph.
  EXPECT_EQ(two.glyphs[1].line, 1);
}

TEST(TextLayout, TheFallbackFontStillLaysOutText) {
  TextStyle s = Style(20.f);
  s.font = Font::Fallback();
  glm::vec2 size = TextLayout::Measure("abcd", s);
  // The fallback font advances every one of these letters by 0.55 of the size: 4 * 0.55 * 20 = 44.
  EXPECT_NEAR(size.x, 4 * 0.55f * 20.f, 1e-3f);
  EXPECT_GT(size.y, 0.f);
}

}  // namespace
