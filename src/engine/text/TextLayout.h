#pragma once
// Places the glyphs of a text in a rectangle: rich-text spans, kerning, line breaks at '\n' and (with word wrap)
// at spaces or, for words longer than the line, between letters; horizontal and vertical alignment per line.
// Pure CPU work on font metrics, identical headless and windowed, so UI layout can be tested.
// Output coordinates: pixels relative to the rectangle's bottom-left corner, y up; a glyph's pen sits on its baseline.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/TextStyle.h"

namespace engine {

struct PlacedGlyph {
  char32_t codepoint = 0;
  glm::vec2 pen{0.f};  // baseline origin
  float size = 0.f;
  glm::vec4 color{1.f};
  int line = 0;
};

struct TextLine {
  float width = 0.f;  // trailing spaces excluded
  float ascent = 0.f;
  float descent = 0.f;
  float baseline = 0.f;  // y of the baseline
  int firstGlyph = 0;
  int glyphCount = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // printable glyphs only (no spaces or line breaks)
  std::vector<TextLine> lines;
  glm::vec2 size{0.f};  // widest line, height of all lines
};

class TextLayout {
 public:
  // `box`: the rectangle's size; its width limits lines when the style wraps; alignment is within it.
  static TextLayoutResult Layout(std::string_view utf8, const TextStyle& style, glm::vec2 box);
  // Width of the widest line and height of all lines; maxWidth > 0 wraps (when the style wraps).
  static glm::vec2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0.f);
};

}  // namespace engine
