/*
 * Checks the two steps of using the atlas: Find reserves a rectangle for a glyph, and
 * RasterizePending later draws what was reserved into the texture. Blank glyphs need no rectangle,
 * and an atlas without room returns null until Reset empties it.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using engine::Font;
using engine::GlyphAtlas;

bool AnyCoverage(const GlyphAtlas& atlas) {
  const auto& px = atlas.texture()->pixels();
  return std::any_of(px.begin(), px.end(), [](auto v) { return v != 0; });
}

TEST(GlyphAtlas, ReservesOnFirstUseAndRasterisesOnlyWhenAsked) {
  GlyphAtlas atlas(256);
  const auto& font = Font::Default();
  const GlyphAtlas::Glyph* a = atlas.Find(font, U'\u0416', 32);  // Cyrillic Zhe
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->blank());
  EXPECT_EQ(atlas.Find(font, U'\u0416', 32), a);
  // The size is part of the key: the same character at 33 gets an entry of its own.
  EXPECT_NE(atlas.Find(font, U'\u0416', 33), a);
  EXPECT_TRUE(atlas.hasPending());
  EXPECT_FALSE(AnyCoverage(atlas));
  auto version = atlas.texture()->version();
  atlas.RasterizePending();
  EXPECT_FALSE(atlas.hasPending());
  EXPECT_TRUE(AnyCoverage(atlas));
  // The version must rise with the pixels, so that a user of the texture can tell it changed.
  EXPECT_GT(atlas.texture()->version(), version);
  // The glyph's pixels lie inside its reserved rectangle.
  int x0 = static_cast<int>(a->uvMin.x * 256), y0 = static_cast<int>(a->uvMin.y * 256);
  // The added 0.5 rounds to the nearest pixel, since a product just below a whole number would be
  // cut down by the cast.
  int x1 = static_cast<int>(a->uvMax.x * 256 + 0.5f), y1 = static_cast<int>(a->uvMax.y * 256 + 0.5f);
  EXPECT_EQ(x1 - x0, a->box.width());
  EXPECT_EQ(y1 - y0, a->box.height());
  float inside = 0.f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) inside += atlas.texture()->GetPixel(x, y).w;
  EXPECT_GT(inside, 10.f);
}

TEST(GlyphAtlas, BlanksTakeNoSpace) {
  GlyphAtlas atlas(64);
  const GlyphAtlas::Glyph* space = atlas.Find(Font::Default(), U' ', 32);
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->blank());
  EXPECT_FALSE(atlas.hasPending());
}

TEST(GlyphAtlas, AFullAtlasRefusesUntilReset) {
  GlyphAtlas atlas(64);
  const auto& font = Font::Default();
  int placed = 0;
  bool refused = false;
  for (char32_t c = U'A'; c <= U'Z' && !refused; ++c) {
    // At size 40 only a few letters fit into 64 by 64, so a refusal comes well before Z.
    if (atlas.Find(font, c, 40))
      ++placed;
    else
      refused = true;
  }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(atlas.overflowed());
  EXPECT_GT(placed, 0);
  atlas.Reset();
  EXPECT_FALSE(atlas.overflowed());
  EXPECT_EQ(atlas.glyphCount(), 0);
  EXPECT_NE(atlas.Find(font, U'Z', 40), nullptr);
}

}  // namespace
