/*
 * Turns marked-up text into runs for drawing, or into plain text, with one walk over the decoded
 * code points. At each '<' the walk tries to read a tag; a usable one is skipped after any change
 * to the current size or colour, and otherwise the character is shown like any other. Parse and
 * Strip differ only in what they do with the shown characters, so they agree on what counts as a
 * tag.
 */
#include "engine/text/RichText.h"

#include <optional>

#include "engine/render/HtmlColor.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class TagKind { OpenSize, OpenColor, CloseSize, CloseColor, Style };

struct Tag {
  TagKind kind;
  size_t length;  // code points, '<' to '>' inclusive
  float size = 0.f;
  glm::vec4 color{1.f};
};

// A plain decimal number ("12", "12.5", ".5"); no exponent, no sign. Independent of the C locale.
std::optional<float> ParseNumber(std::u32string_view s) {
  if (s.empty()) return std::nullopt;
  double value = 0.0, scale = 1.0;
  bool dot = false, digits = false;
  for (char32_t c : s) {
    if (c == '.' && !dot) {
      dot = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (dot) {
        scale *= 0.1;
        // For "12.5" value is 12 at the dot, and the 5 then adds 5 * 0.1.
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return static_cast<float>(value);
}

std::u32string_view Unquote(std::u32string_view v) {
  // The length check keeps a single quote mark from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<Tag> ReadTag(std::u32string_view text, size_t at, float baseSize) {
  // The first '>' ends the tag, even inside quotes. "<size=20>" gives the body "size=20" and a
  // length of 9.
  size_t close = text.find(U'>', at);
  if (close == std::u32string_view::npos) return std::nullopt;
  std::u32string_view body = text.substr(at + 1, close - at - 1);
  const size_t length = close - at + 1;
  if (body == U"/size") return Tag{TagKind::CloseSize, length};
  if (body == U"/color") return Tag{TagKind::CloseColor, length};
  if (body == U"b" || body == U"/b" || body == U"i" || body == U"/i") return Tag{TagKind::Style, length};
  size_t eq = body.find(U'=');
  if (eq == std::u32string_view::npos) return std::nullopt;
  std::u32string_view name = body.substr(0, eq);
  std::u32string_view value = Unquote(body.substr(eq + 1));
  if (name == U"size") {
    std::optional<float> n;
    if (value.size() > 1 && value.back() == '%') {
      // A percentage refers to the base size, not to the enclosing tag: with base 20, "50%" gives
      // 10 even inside a size of 40.
      if (auto pct = ParseNumber(value.substr(0, value.size() - 1))) n = baseSize * *pct / 100.f;
    } else if (value.size() > 2 && value.substr(value.size() - 2) == U"px") {
      n = ParseNumber(value.substr(0, value.size() - 2));
    } else {
      n = ParseNumber(value);
    }
    if (!n) return std::nullopt;
    Tag t{TagKind::OpenSize, length};
    t.size = *n;
    return t;
  }
  if (name == U"color") {
    std::string ascii;
    for (char32_t c : value) {
      // A wider code point has to be turned away before the cast, which could cut it down to an
      // ASCII letter.
      if (c > 0x7F) return std::nullopt;
      ascii += static_cast<char>(c);
    }
    auto color = HtmlColor::Parse(ascii);
    if (!color) return std::nullopt;
    Tag t{TagKind::OpenColor, length};
    t.color = *color;
    return t;
  }
  return std::nullopt;
}

// Walks the text, calling `onText(codepoint, size, color)` for every shown code point.
template <class OnText>
void Walk(std::u32string_view text, float baseSize, glm::vec4 baseColor, OnText&& onText) {
  // The base values at the bottom are never popped, so back() always has an element. With two
  // separate stacks, size and colour tags may close in any order relative to each other.
  std::vector<float> sizes{baseSize};
  std::vector<glm::vec4> colors{baseColor};
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (auto tag = ReadTag(text, i, baseSize)) {
        bool used = true;
        switch (tag->kind) {
          case TagKind::OpenSize:
            sizes.push_back(tag->size);
            break;
          case TagKind::OpenColor:
            colors.push_back(tag->color);
            break;
          case TagKind::CloseSize:
            if (sizes.size() > 1)
              sizes.pop_back();
            else
              used = false;
            break;
          case TagKind::CloseColor:
            if (colors.size() > 1)
              colors.pop_back();
            else
              used = false;
            break;
          case TagKind::Style:
            break;
        }
        if (used) {
          i += tag->length;
          continue;
        }
      }
    }
    // Only this one character is passed on, so a tag right after it is still found: "<<b>x" shows
    // "<x".
    onText(text[i], sizes.back(), colors.back());
    ++i;
  }
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view utf8, float baseSize, glm::vec4 baseColor) {
  std::vector<RichTextSpan> spans;
  std::u32string text = Utf8::Decode(utf8);
  Walk(text, baseSize, baseColor, [&](char32_t c, float size, glm::vec4 color) {
    // A tag that leaves size and colour as they were starts no new span: "a<b>b</b>c" gives one
    // span "abc".
    if (spans.empty() || spans.back().size != size || spans.back().color != color) spans.push_back({{}, size, color});
    spans.back().text += c;
  });
  return spans;
}

std::string RichText::Strip(std::string_view utf8) {
  std::u32string shown;
  Walk(Utf8::Decode(utf8), 1.f, glm::vec4(1.f), [&](char32_t c, float, glm::vec4) { shown += c; });
  return Utf8::Encode(shown);
}

}  // namespace engine
