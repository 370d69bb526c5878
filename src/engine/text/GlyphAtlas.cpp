/*
 * Hands out places in a square texture row by row and remembers them, so a repeated request is a
 * map lookup. A first request measures the glyph, reserves its block and queues the drawing, which
 * fills in the pixels later. Returned pointers stay valid while the map grows, but not past
 * Reset().
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so linear filtering does not bleed

std::uint64_t GlyphKey(const Font& font, char32_t cp, int px) {
  // The font id takes the top 20 bits, the pixel size the next 23 and the code point the low 21,
  // which can hold every value up to 0x10FFFF.
  return (static_cast<std::uint64_t>(font.id() & 0xFFFFF) << 44) | (static_cast<std::uint64_t>(px & 0x7FFFFF) << 21) |
         static_cast<std::uint64_t>(cp & 0x1FFFFF);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int size)
    : size_(size), texture_(std::make_shared<Texture>(size, size, TextureFormat::R8, "GlyphAtlas")) {}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
  int w = width + kPadding, h = height + kPadding;
  if (w > size_ || h > size_) return false;
  // At size 1024 with shelfX_ at 1000, a glyph 30 wide needs 31 with padding and so starts a new
  // row.
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const std::shared_ptr<const Font>& font, char32_t cp, int px) {
  std::uint64_t key = GlyphKey(*font, cp, px);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Glyph g;
  g.box = font->Box(cp, px);
  if (!g.blank()) {
    int x = 0, y = 0;
    if (!Reserve(g.box.width(), g.box.height(), x, y)) {
      // A refused glyph is not stored, so a later call for it tries again.
      overflowed_ = true;
      return nullptr;
    }
    float inv = 1.f / static_cast<float>(size_);
    g.uvMin = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * inv;
    g.uvMax = glm::vec2(static_cast<float>(x + g.box.width()), static_cast<float>(y + g.box.height())) * inv;
    // The queue shares ownership of the font, which keeps it alive until the pixels are drawn.
    pending_.push_back({font, cp, px, x, y, g.box.width(), g.box.height()});
  }
  return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::RasterizePending() {
  if (pending_.empty()) return;
  std::vector<std::uint8_t>& pixels = texture_->pixels();
  for (const Pending& p : pending_)
    p.font->Rasterize(p.codepoint, p.pixelSize,
                      pixels.data() + static_cast<size_t>(p.y) * static_cast<size_t>(size_) + static_cast<size_t>(p.x),
                      p.width, p.height, size_);
  pending_.clear();
  texture_->MarkChanged();
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  pending_.clear();
  std::fill(texture_->pixels().begin(), texture_->pixels().end(), std::uint8_t{0});
  texture_->MarkChanged();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  overflowed_ = false;
}

}  // namespace engine
