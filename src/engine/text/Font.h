#pragma once
// A TrueType font read with stb_truetype: metrics, advances, kerning and glyph bitmaps at any pixel size, on the CPU,
// so text can be measured and laid out headless. Sizes are em sizes in pixels. Immutable once loaded; shared through
// std::shared_ptr. A font whose file cannot be read is replaced by a built-in fallback that draws boxes, so the
// game never stops for a missing font. A font may carry a fallback face that supplies the glyphs it lacks (the
// default font takes kanji, kana and Hangul from a collection face), so measuring and drawing never show boxes for
// a text the two faces cover together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // A TrueType collection with Japanese, Korean, Cyrillic and Latin glyphs; its first face backs the default font.
  static constexpr const char* kFallbackFacePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // nullptr with a message naming the file when it cannot be read or is no font.
  // `faceIndex` picks a face of a TrueType collection (.ttc); plain fonts have only face 0.
  static std::shared_ptr<const Font> Load(const std::string& path, std::string* error = nullptr, int faceIndex = 0);
  static std::shared_ptr<const Font> FromBytes(std::vector<unsigned char> bytes, std::string name,
                                               std::string* error = nullptr, int faceIndex = 0);
  // The same face, asking `fallback` for every code point it has no glyph for. Line metrics stay the primary's.
  static std::shared_ptr<const Font> WithFallback(const std::shared_ptr<const Font>& primary,
                                                  std::shared_ptr<const Font> fallback);
  // The game's font (DejaVu Sans with the collection face behind it), loaded once: the copies in the assets
  // folder's "fonts/" when the game ships them, else the system's at the paths above; the fallback (with one error
  // line) when it is missing.
  static const std::shared_ptr<const Font>& Default();
  // Metric-only boxes: every glyph is the same filled box.
  static std::shared_ptr<const Font> Fallback();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  std::uint32_t id() const { return id_; }
  bool isFallback() const { return impl_ == nullptr; }
  const std::shared_ptr<const Font>& fallbackFace() const { return fallback_; }

  struct LineMetrics {
    float ascent;   // above the baseline, > 0
    float descent;  // below the baseline, < 0
    float lineGap;
    float lineHeight() const { return ascent - descent + lineGap; }
  };
  LineMetrics Metrics(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  // True when this face or its fallback face has a real glyph for the code point (not the missing-glyph box).
  bool HasGlyph(char32_t codepoint) const;

  // The glyph's bitmap box at a whole pixel size, relative to the pen on the baseline, y pointing down
  // (x0, y0) = top-left, (x1, y1) = bottom-right; empty for blanks.
  struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
  };
  GlyphBox Box(char32_t codepoint, int pixelSize) const;
  // Writes the glyph's coverage (0..255) into a width x height block of `out` with the given row stride.
  void Rasterize(char32_t codepoint, int pixelSize, unsigned char* out, int width, int height, int stride) const;

 private:
  struct Impl;
  Font(std::string name, std::shared_ptr<const Impl> impl, std::shared_ptr<const Font> fallback = nullptr);
  float Scale(float size) const;
  int GlyphIndex(char32_t codepoint) const;
  // The face that draws the code point: this one when it has the glyph, else the fallback face when that has it,
  // else this one (its missing-glyph box).
  const Font& FaceFor(char32_t codepoint) const;

  std::string name_;
  std::uint32_t id_;
  std::shared_ptr<const Impl> impl_;
  std::shared_ptr<const Font> fallback_;
};

}  // namespace engine
