/*
 * Converts between colour text and RGBA floats. Parse takes a leading '#' as hex digits and looks
 * anything else up in a small name table; ToHex writes the hex form back, rounding each component
 * to a byte.
 */
#include "engine/render/HtmlColor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  std::string_view name;
  glm::vec4 color;
};
constexpr Named kNames[] = {
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.647f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},
};

}  // namespace

std::optional<glm::vec4> HtmlColor::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    for (const Named& n : kNames) {
      // Equal lengths keep n.name[i] in range below. Only the input is lowered, so table names
      // must be lower case.
      if (n.name.size() != text.size()) continue;
      bool same = true;
      for (size_t i = 0; i < text.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(text[i])) == n.name[i];
      if (same) return n.color;
    }
    return std::nullopt;
  }
  std::string_view digits = text.substr(1);
  // Checking every digit first keeps HexDigit's -1 out of the arithmetic below.
  for (char c : digits)
    if (HexDigit(c) < 0) return std::nullopt;
  auto pair = [&](size_t i) { return static_cast<float>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])) / 255.f; };
  // Times 17 doubles the digit: '8' gives 136, the same as "88", and 'F' gives 255.
  auto single = [&](size_t i) { return static_cast<float>(HexDigit(digits[i]) * 17) / 255.f; };
  switch (digits.size()) {
    case 3:
      return glm::vec4(single(0), single(1), single(2), 1.f);
    case 4:
      return glm::vec4(single(0), single(1), single(2), single(3));
    case 6:
      return glm::vec4(pair(0), pair(2), pair(4), 1.f);
    case 8:
      return glm::vec4(pair(0), pair(2), pair(4), pair(6));
    default:
      // A lone "#" also ends here, with no digits.
      return std::nullopt;
  }
}

std::string HtmlColor::ToHex(glm::vec4 color, bool withAlpha) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "#";
  int count = withAlpha ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    // Clamping keeps the value within two digits; 0.5 becomes 127.5, rounds to 128 and prints as
    // "80".
    int v = static_cast<int>(std::lround(std::clamp(color[i], 0.f, 1.f) * 255.f));
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

}  // namespace engine
