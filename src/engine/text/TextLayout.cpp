/*
 * Turns styled text into positioned glyphs. Flatten reduces plain or tagged text to one list of
 * characters, each with its own size and colour; BreakLines splits that list into lines with pen
 * positions, widths and font metrics; Layout then adds the alignment offsets and baselines.
 * Measure stops after BreakLines, so for the same width limit it reports the size that Layout
 * would. Nothing is kept between calls.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct Char {
  char32_t cp;
  float size;
  glm::vec4 color;
  float x = 0.f;        // pen position within its line
  float advance = 0.f;  // including kerning with the next character
};

struct Line {
  std::vector<Char> chars;
  float width = 0.f;
  float ascent = 0.f, descent = 0.f, height = 0.f;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::vector<Char> Flatten(std::string_view utf8, const TextStyle& style) {
  std::vector<Char> chars;
  if (style.richText) {
    for (RichTextSpan& span : RichText::Parse(utf8, style.size, style.color))
      for (char32_t c : span.text) chars.push_back({c, span.size, span.color});
  } else {
    for (char32_t c : Utf8::Decode(utf8)) chars.push_back({c, style.size, style.color});
  }
  return chars;
}

// Breaks the characters into lines; each line's characters carry their x.
std::vector<Line> BreakLines(const std::vector<Char>& chars, const Font& font, float baseSize, float maxWidth) {
  // Starting with one empty line means that empty text still produces a line, with the height of
  // the base size.
  std::vector<Line> lines(1);
  // The width ends at the last non-space character and asks the font for its plain advance,
  // because c.advance may hold kerning with a space or with a character that has since moved to
  // the next line.
  auto finish = [&](Line& line) {
    float w = 0.f;
    for (const Char& c : line.chars)
      if (!IsSpace(c.cp)) w = c.x + font.Advance(c.cp, c.size);
    line.width = w;
  };
  float x = 0.f;
  for (size_t i = 0; i < chars.size(); ++i) {
    Char c = chars[i];
    if (c.cp == '\n' || c.cp == '\r') {
      if (c.cp == '\r' && i + 1 < chars.size() && chars[i + 1].cp == '\n') continue;  // CR LF is one break
      finish(lines.back());
      lines.emplace_back();
      x = 0.f;
      continue;
    }
    float advance = font.Advance(c.cp, c.size);
    if (!lines.back().chars.empty()) {
      Char& prev = lines.back().chars.back();
      // Kerning is applied only between neighbours of equal size. It goes into both prev.advance
      // and x, so the pen stays at prev.x + prev.advance, which the wrapping below uses to
      // recompute x.
      if (prev.size == c.size) {
        float kern = font.Kerning(prev.cp, c.cp, c.size);
        prev.advance += kern;
        x += kern;
      }
    }
    // Break after the last space of the line (not a leading one), then, if the word alone is still too long, before
    // this character.
    while (maxWidth > 0.f && !IsSpace(c.cp) && x + advance > maxWidth && !lines.back().chars.empty()) {
      Line& full = lines.back();
      // A value equal to the size means no usable space. Example with advances of 10 and maxWidth
      // 50: in "ab cdef" the e would end at 60, so the line breaks at index 2, c and d move from
      // 30 and 40 to 0 and 10, and e lands at 20.
      size_t breakAt = full.chars.size();
      for (size_t k = full.chars.size(); k-- > 1;)
        if (IsSpace(full.chars[k].cp)) {
          breakAt = k;
          break;
        }
      Line next;
      if (breakAt < full.chars.size()) {
        size_t resume = breakAt;
        while (resume < full.chars.size() && IsSpace(full.chars[resume].cp)) ++resume;
        next.chars.assign(full.chars.begin() + static_cast<long>(resume), full.chars.end());
        full.chars.resize(breakAt);
      }
      float shift = next.chars.empty() ? 0.f : next.chars.front().x;
      for (Char& moved : next.chars) moved.x -= shift;
      x = next.chars.empty() ? 0.f : next.chars.back().x + next.chars.back().advance;
      // Must come before the push_back, which may reallocate lines and leave full dangling.
      finish(full);
      lines.push_back(std::move(next));
    }
    c.x = x;
    c.advance = advance;
    lines.back().chars.push_back(c);
    x += advance;
  }
  finish(lines.back());
  for (Line& line : lines) {
    // A blank line has no character to take a size from, so baseSize gives it a height. Otherwise
    // the largest character counts, spaces included.
    float largest = line.chars.empty() ? baseSize : 0.f;
    for (const Char& c : line.chars) largest = std::max(largest, c.size);
    Font::LineMetrics m = font.Metrics(largest);
    line.ascent = m.ascent;
    line.descent = m.descent;
    line.height = m.lineHeight();
  }
  return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextStyle& style, glm::vec2 box) {
  const Font& font = style.resolvedFont();
  // A limit of 0 turns wrapping off in BreakLines, so a box of zero width does not wrap either.
  std::vector<Line> lines = BreakLines(Flatten(utf8, style), font, style.size, style.wordWrap ? box.x : 0.f);
  TextLayoutResult out;
  float total = 0.f;
  for (const Line& line : lines) {
    total += line.height * style.lineSpacing;
    out.size.x = std::max(out.size.x, line.width);
  }
  out.size.y = total;

  // With y up, lines are placed downwards from top. For a box 100 high and text 40 high, top is
  // 100, 70 or 40 for Top, Middle and Bottom; text taller than the box sticks out.
  float top = box.y;
  if (style.alignV == TextAlignV::Middle) top = (box.y + total) * 0.5f;
  if (style.alignV == TextAlignV::Bottom) top = total;
  float y = top;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    TextLine placed;
    placed.width = line.width;
    placed.ascent = line.ascent;
    placed.descent = line.descent;
    placed.baseline = y - line.ascent;
    placed.firstGlyph = static_cast<int>(out.glyphs.size());
    float offset = 0.f;
    // The offset goes negative when the line is wider than the box, so a centred line then
    // overhangs both sides equally.
    if (style.alignH == TextAlignH::Center) offset = (box.x - line.width) * 0.5f;
    if (style.alignH == TextAlignH::Right) offset = box.x - line.width;
    for (const Char& c : line.chars) {
      // Skipping a space leaves no gap to correct, since its advance is already in the x of the
      // characters after it.
      if (IsSpace(c.cp)) continue;
      out.glyphs.push_back({c.cp, {offset + c.x, placed.baseline}, c.size, c.color, static_cast<int>(li)});
    }
    placed.glyphCount = static_cast<int>(out.glyphs.size()) - placed.firstGlyph;
    out.lines.push_back(placed);
    y -= line.height * style.lineSpacing;
  }
  return out;
}

glm::vec2 TextLayout::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
  const Font& font = style.resolvedFont();
  std::vector<Line> lines = BreakLines(Flatten(utf8, style), font, style.size, style.wordWrap ? maxWidth : 0.f);
  glm::vec2 size(0.f);
  for (const Line& line : lines) {
    size.x = std::max(size.x, line.width);
    size.y += line.height * style.lineSpacing;
  }
  return size;
}

}  // namespace engine
