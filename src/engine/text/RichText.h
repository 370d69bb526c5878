#pragma once
// The markup of on-screen texts: <size=N> (pixels; also "N%" of the base size and "Npx"), <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=name>, each closed by </size> / </color>, nesting allowed, an unclosed tag runs to the
// end. <b> and <i> (and their closings) are accepted and have no effect (one font face). Anything else that looks
// like a tag, a closing tag without its opening, or a tag with a bad value stays in the text as typed.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct RichTextSpan {
  std::u32string text;
  float size = 0.f;
  glm::vec4 color{1.f};
};

struct RichText {
  // Consecutive runs of equal size and colour; tags removed.
  static std::vector<RichTextSpan> Parse(std::string_view utf8, float baseSize, glm::vec4 baseColor);
  // The text as shown: UTF-8 with the recognised tags removed.
  static std::string Strip(std::string_view utf8);
};

}  // namespace engine
