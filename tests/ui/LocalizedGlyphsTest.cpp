// Every text of every language lays out with real glyphs of the game's font: Japanese and Korean come from the
// collection face behind the default one, so no label shows the missing-glyph box.
#include <gtest/gtest.h>

#include "engine/storage/FileIO.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "ui/LocalizedManager.h"

namespace {

std::vector<LocalizationItem> ItemsOf(const std::string& code) {
  std::string text;
  EXPECT_TRUE(engine::FileIO::ReadText(LocalizedManager::FileOf(code), text)) << code;
  return LocalizedManager::ParseItems(text);
}

TEST(LocalizedGlyphsTest, EveryLanguageLaysOutWithRealGlyphs) {
  const engine::Font& font = *engine::Font::Default();
  ASSERT_FALSE(font.isFallback());
  ASSERT_NE(font.fallbackFace(), nullptr) << "the collection face is missing: " << engine::Font::kFallbackFacePath;
  engine::TextStyle style;
  style.size = 24.f;
  style.wordWrap = true;
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    SCOPED_TRACE(language.code);
    for (const LocalizationItem& item : ItemsOf(language.code)) {
      SCOPED_TRACE(item.key);
      engine::TextLayoutResult laid = engine::TextLayout::Layout(item.value, style, {200.f, 400.f});
      ASSERT_FALSE(laid.glyphs.empty());
      for (const engine::PlacedGlyph& g : laid.glyphs) {
        EXPECT_TRUE(font.HasGlyph(g.codepoint)) << "U+" << std::hex << static_cast<unsigned>(g.codepoint);
        EXPECT_GT(font.Box(g.codepoint, 24).width(), 0) << "U+" << std::hex << static_cast<unsigned>(g.codepoint);
      }
      EXPECT_LE(laid.size.x, 200.5f) << "wraps inside its box";
    }
  }
}

TEST(LocalizedGlyphsTest, KanaAndHangulComeFromTheCollectionFaceWithItsOwnShapes) {
  const engine::Font& font = *engine::Font::Default();
  const std::shared_ptr<const engine::Font>& faces = font.fallbackFace();
  ASSERT_NE(faces, nullptr);
  for (char32_t cp : {U'オ', U'読', U'켜', U'한'}) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_TRUE(faces->HasGlyph(cp));
    const engine::Font::GlyphBox ours = font.Box(cp, 32), theirs = faces->Box(cp, 32);
    EXPECT_EQ(ours.width(), theirs.width());
    EXPECT_EQ(ours.height(), theirs.height());
    EXPECT_FLOAT_EQ(font.Advance(cp, 32.f), faces->Advance(cp, 32.f));
    // A real glyph has ink with holes in it; the missing-glyph box of the primary face would differ.
    std::vector<unsigned char> ink(static_cast<size_t>(ours.width() * ours.height()));
    font.Rasterize(cp, 32, ink.data(), ours.width(), ours.height(), ours.width());
    int lit = 0;
    for (unsigned char v : ink) lit += v > 128;
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, static_cast<int>(ink.size()) * 3 / 4);
  }
  // Latin still comes from the primary face, with its kerning.
  EXPECT_NE(font.Advance(U'A', 32.f), faces->Advance(U'A', 32.f));
}

}  // namespace
