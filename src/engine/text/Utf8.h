#pragma once
// UTF-8 to code points and back. Malformed input never fails: each byte that does not start or continue a valid
// sequence (overlong forms, surrogates and values above U+10FFFF included) becomes U+FFFD.
#include <string>
#include <string_view>

namespace engine {

struct Utf8 {
  static constexpr char32_t kReplacement = 0xFFFD;
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view codepoints);
  static void Append(std::string& out, char32_t codepoint);
  static size_t Length(std::string_view text);  // code points
};

}  // namespace engine
