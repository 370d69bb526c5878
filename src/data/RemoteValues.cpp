/*
 * Applies the game's reading rules on top of the virtual keys(), text() and int64(), so each
 * implementation shares them. A key must be listed in keys() before its value is read.
 */
#include "data/RemoteValues.h"

#include <algorithm>
#include <locale>
#include <sstream>

bool RemoteValues::Has(const std::string& key) const {
  const std::vector<std::string>* known = keys();
  return known && std::find(known->begin(), known->end(), key) != known->end();
}

int RemoteValues::GetInt(const std::string& key, int fallback) const {
  if (!Has(key)) return fallback;
  // 4294967297 comes out as 1, and 2147483648 as -2147483648.
  std::optional<std::int64_t> v = int64(key);
  if (!v) return fallback;
  // Cut to the low 32 bits, as a two's complement number.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v)));
}

float RemoteValues::GetFloat(const std::string& key, float fallback) const {
  if (!Has(key)) return fallback;
  return ParseDecimal(text(key)).value_or(fallback);
}

// Checks the characters first, because the stream would also take signs and exponents: "1.4" and
// ".5" pass, "-1", "1e3" and "1.2.3" do not.
std::optional<float> RemoteValues::ParseDecimal(const std::string& text) {
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  std::istringstream in(text);
  // Keeps the point as decimal separator whatever the global locale.
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail()) return std::nullopt;
  return static_cast<float>(value);
}
