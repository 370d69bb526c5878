/*
 * Turns an event name into lower-case, underscore-separated form by cutting it first, then copying
 * it character by character.
 */
#include "engine/util/AnalyticsName.h"

namespace engine {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string NormalizeAnalyticsName(std::string_view name) {
  constexpr std::size_t kMaxLength = 32;
  if (name.size() > kMaxLength) name = name.substr(0, kMaxLength);
  // Tested after the cut, so an underscore beyond the 32nd character does not prevent splitting.
  const bool split = name.find('_') == std::string_view::npos;
  std::string out;
  out.reserve(name.size() * 2);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Runs of capitals are split letter by letter: "HTTPGet" becomes "h_t_t_p_get".
    if (split && i > 0 && IsUpper(c) && IsLetter(name[i - 1])) out += '_';
    out += IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace engine
