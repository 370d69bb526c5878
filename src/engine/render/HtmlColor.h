#pragma once
// Colours written as text: "#RGB", "#RRGGBB", "#RRGGBBAA" and a few names (red, green, blue, white, black, yellow,
// cyan, magenta, orange, grey/gray, clear). Used by rich-text tags and content files. Components are 0..1 RGBA.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

struct HtmlColor {
  // Empty when the text is no colour (a wrong digit, a wrong length, an unknown name).
  static std::optional<glm::vec4> Parse(std::string_view text);
  // "#RRGGBB", or "#RRGGBBAA" when `withAlpha`.
  static std::string ToHex(glm::vec4 color, bool withAlpha = false);
};

}  // namespace engine
