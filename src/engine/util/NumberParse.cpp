#include "engine/util/NumberParse.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/util/StringUtil.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` is already checked to be a plain number with "." as its separator. strtof follows the C library's current
// locale, so the "." is swapped for that locale's separator first; the result is then the same in every locale.
bool ConvertChecked(std::string_view text, float& out) {
  std::string buffer(text);
  const char* point = std::localeconv()->decimal_point;
  if (point && point[0] != '\0' && !(point[0] == '.' && point[1] == '\0')) {
    const std::size_t at = buffer.find('.');
    if (at != std::string::npos) buffer.replace(at, 1, point);
  }
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(buffer.c_str(), &end);
  if (end != buffer.c_str() + buffer.size()) return false;
  if (std::isinf(value)) return false;
  out = value;
  return true;
}

// digits [ "." digits ] with at least one digit; returns the length consumed (0 when none).
std::size_t ScanDecimal(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  return digits > 0 ? i : 0;
}

}  // namespace

bool TryParseFloat(std::string_view text, float& out) {
  if (text.empty() || ScanDecimal(text) != text.size()) return false;
  return ConvertChecked(text, out);
}

bool TryParseFloatInvariant(std::string_view text, float& out) {
  text = Trim(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissa = ScanDecimal(text.substr(i));
  if (mantissa == 0) return false;
  i += mantissa;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;
  return ConvertChecked(text, out);
}

bool TryParseInt64(std::string_view text, std::int64_t& out) {
  text = Trim(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  // Accumulate as a negative number: its range reaches one further than the positive one.
  constexpr std::int64_t kMin = INT64_MIN;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    const int digit = text[i] - '0';
    if (value < (kMin + digit) / 10) return false;
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == kMin) return false;
    value = -value;
  }
  out = value;
  return true;
}

}  // namespace engine
