#pragma once
// Glyph bitmaps packed into one coverage texture (R8), baked on the CPU with stb_truetype, keyed by font, code point
// and whole pixel size. Owned by the render system's 2D canvas. Space is reserved when a glyph is first asked for;
// its pixels are drawn later by RasterizePending(), which only a backend that shows pixels needs, so headless
// runs measure and place text without rasterising. When the texture is full, new glyphs are refused until Reset().
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace engine {

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  struct Glyph {
    Font::GlyphBox box;    // bitmap box relative to the pen, y down
    glm::vec2 uvMin{0.f};  // texture coordinates of the top-left corner (v from the top row)
    glm::vec2 uvMax{0.f};
    bool blank() const { return box.width() <= 0 || box.height() <= 0; }
  };

  // The glyph's place in the atlas, reserving it on first use; nullptr when the atlas has no room left.
  const Glyph* Find(const std::shared_ptr<const Font>& font, char32_t codepoint, int pixelSize);
  // Draws the coverage of every glyph reserved since the last call; marks the texture changed if any.
  void RasterizePending();
  bool hasPending() const { return !pending_.empty(); }
  // Forgets every glyph and clears the texture.
  void Reset();
  // A reservation failed since the last Reset.
  bool overflowed() const { return overflowed_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  struct Pending {
    std::shared_ptr<const Font> font;
    char32_t codepoint;
    int pixelSize;
    int x, y, width, height;
  };
  bool Reserve(int width, int height, int& x, int& y);

  int size_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<Pending> pending_;
  // Shelf packing: rows of glyphs left to right, a new row below the tallest glyph of the current one.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool overflowed_ = false;
};

}  // namespace engine
