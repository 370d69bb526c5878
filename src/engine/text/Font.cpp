/*
 * Loads font files into shared, read-only data and answers measuring and drawing requests from it
 * by code point. A request first picks the face that draws the character: this one, or one further
 * down the fallback chain, to which the call is then handed. Unscaled font units are turned into
 * pixels by a scale computed from the requested size. A font without loaded data answers with
 * fixed proportions of the size instead.
 */
#include "engine/text/Font.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/storage/AssetsFolder.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Each Font object gets its own id, even when two share one Impl, because GlyphAtlas keys glyphs
// by id and a different fallback can change what a code point draws.
std::atomic<std::uint32_t> nextFontId{1};
// Code points below this get their glyph index and advance looked up once at load (Latin, Greek, Cyrillic).
constexpr char32_t kCachedRange = 0x500;
}  // namespace

struct Font::Impl {
  // stb_truetype does not copy this buffer but reads from it whenever info is used, so the bytes
  // must live as long as info and stay unchanged.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  std::vector<int> glyphIndex;  // by code point below kCachedRange
  std::vector<int> advance;     // unscaled
};

Font::Font(std::string name, std::shared_ptr<const Impl> impl, std::shared_ptr<const Font> fallback)
    : name_(std::move(name)), id_(nextFontId++), impl_(std::move(impl)), fallback_(std::move(fallback)) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string* error, int faceIndex) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = path + ": cannot open the font file";
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), path, error, faceIndex);
}

std::shared_ptr<const Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name, std::string* error,
                                            int faceIndex) {
  auto impl = std::make_shared<Impl>();
  impl->bytes = std::move(bytes);
  // An empty file is turned away here, before stb_truetype would read a header from a buffer that
  // has none.
  int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), faceIndex);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
    if (error) *error = name + ": not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  impl->glyphIndex.resize(kCachedRange);
  impl->advance.resize(kCachedRange);
  for (char32_t cp = 0; cp < kCachedRange; ++cp) {
    int g = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl->info, g, &adv, &lsb);
    impl->glyphIndex[cp] = g;
    impl->advance[cp] = adv;
  }
  return std::shared_ptr<const Font>(new Font(std::move(name), std::move(impl)));
}

std::shared_ptr<const Font> Font::Fallback() { return std::shared_ptr<const Font>(new Font("fallback", nullptr)); }

std::shared_ptr<const Font> Font::WithFallback(const std::shared_ptr<const Font>& primary,
                                               std::shared_ptr<const Font> fallback) {
  // Only the primary's own data is taken over, not a fallback it already had. A primary without
  // data keeps drawing boxes, since FaceFor does not ask the fallback then.
  return std::shared_ptr<const Font>(
      new Font(primary->name_ + " + " + (fallback ? fallback->name_ : "none"), primary->impl_, std::move(fallback)));
}

namespace {

// A packaged game carries its fonts in the assets folder's "fonts/" (installed beside the executable); the system's
// copy at `systemPath` serves where it does not.
std::shared_ptr<const Font> LoadShippedOrSystem(const std::string& systemPath, std::string* error, int faceIndex) {
  // Only the file name is kept, so kDefaultPath is looked for as "fonts/DejaVuSans.ttf". A failure
  // here is not reported, as the system's copy is tried next.
  const std::string shipped = AssetsFolder::File("fonts/" + std::filesystem::path(systemPath).filename().string());
  if (auto font = Font::Load(shipped, nullptr, faceIndex)) return font;
  return Font::Load(systemPath, error, faceIndex);
}

}  // namespace

const std::shared_ptr<const Font>& Font::Default() {
  // An immutable resource shared by every world, like the built-in meshes.
  static const std::shared_ptr<const Font> font = [] {
    // Runs once, on the first call; the outcome of a failed load is kept too, so later calls
    // neither retry nor log again.
    std::string error;
    std::shared_ptr<const Font> primary = LoadShippedOrSystem(kDefaultPath, &error, 0);
    if (!primary) {
      Log::Error("[Font] " + error + "; text is drawn as boxes");
      return Fallback();
    }
    // Without the collection, Latin and Cyrillic labels still draw; Japanese and Korean ones show boxes.
    std::string fallbackError;
    std::shared_ptr<const Font> faces = LoadShippedOrSystem(kFallbackFacePath, &fallbackError, 0);
    if (!faces) {
      Log::Info("[Font] " + fallbackError + "; Japanese and Korean texts are drawn as boxes");
      return primary;
    }
    return WithFallback(primary, std::move(faces));
  }();
  return font;
}

// With 2048 units to the em and size 16 the scale is 16 / 2048, so an advance of 1024 units
// becomes 8 pixels.
float Font::Scale(float size) const { return impl_ ? stbtt_ScaleForMappingEmToPixels(&impl_->info, size) : size; }

int Font::GlyphIndex(char32_t cp) const {
  if (cp < kCachedRange) return impl_->glyphIndex[cp];
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
}

const Font& Font::FaceFor(char32_t cp) const {
  if (!impl_ || !fallback_ || GlyphIndex(cp) != 0 || cp < 0x20) return *this;
  // The face returned here picks itself for the same code point, so a caller that hands its call
  // on does so only once.
  return fallback_->HasGlyph(cp) ? fallback_->FaceFor(cp) : *this;
}

Font::LineMetrics Font::Metrics(float size) const {
  // At size 20 this gives 16, -4 and 2, a line height of 22.
  if (!impl_) return {0.8f * size, -0.2f * size, 0.1f * size};
  float s = Scale(size);
  return {impl_->ascent * s, impl_->descent * s, impl_->lineGap * s};
}

float Font::Advance(char32_t cp, float size) const {
  if (!impl_) return cp == '\n' ? 0.f : 0.55f * size;
  if (const Font& face = FaceFor(cp); &face != this) return face.Advance(cp, size);
  int adv = 0;
  if (cp < kCachedRange) {
    adv = impl_->advance[cp];
  } else {
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(cp), &adv, &lsb);
  }
  return static_cast<float>(adv) * Scale(size);
}

// Two glyphs that both come from the fallback face also get 0, since neither belongs to this face.
float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!impl_) return 0.f;
  // Pairs across faces have no kerning.
  if (&FaceFor(left) != this || &FaceFor(right) != this) return 0.f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right))) * Scale(size);
}

bool Font::HasGlyph(char32_t cp) const {
  if (!impl_) return cp >= 0x20;
  return GlyphIndex(cp) != 0 || (fallback_ && fallback_->HasGlyph(cp));
}

Font::GlyphBox Font::Box(char32_t cp, int pixelSize) const {
  GlyphBox box;
  if (cp == ' ' || cp == '\n' || cp == '\t' || pixelSize <= 0) return box;
  if (!impl_) {
    // At 25 pixels the casts cut 1.25, 17.5 and 12.5 down to 1, 17 and 12, which makes a box 11
    // wide and 17 high.
    return {static_cast<int>(0.05f * pixelSize), -static_cast<int>(0.7f * pixelSize),
            static_cast<int>(0.5f * pixelSize), 0};
  }
  if (const Font& face = FaceFor(cp); &face != this) return face.Box(cp, pixelSize);
  stbtt_GetGlyphBitmapBox(&impl_->info, GlyphIndex(cp), Scale(static_cast<float>(pixelSize)),
                          Scale(static_cast<float>(pixelSize)), &box.x0, &box.y0, &box.x1, &box.y1);
  return box;
}

void Font::Rasterize(char32_t cp, int pixelSize, unsigned char* out, int width, int height, int stride) const {
  if (width <= 0 || height <= 0) return;
  if (!impl_) {
    for (int y = 0; y < height; ++y) std::memset(out + y * stride, 255, static_cast<size_t>(width));
    return;
  }
  if (const Font& face = FaceFor(cp); &face != this) return face.Rasterize(cp, pixelSize, out, width, height, stride);
  // The scale must match the one in Box, or the glyph would not fit the block measured there.
  float s = Scale(static_cast<float>(pixelSize));
  stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, s, s, GlyphIndex(cp));
}

}  // namespace engine
