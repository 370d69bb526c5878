/*
 * Keeps texts in a map for lookup and their keys in a vector in order of first insertion. Set
 * feeds both and marks the map as fetched, which turns keys() from null into a list.
 */
#include "data/RemoteValueMap.h"

#include <limits>

RemoteValueMap::RemoteValueMap(std::map<std::string, std::string> values) : fetched_(true) {
  for (auto& [key, value] : values) Set(key, value);
}

void RemoteValueMap::Set(const std::string& key, std::string value) {
  fetched_ = true;
  // Only a new key is appended, so overwriting a value leaves no duplicate in keys_.
  if (values_.find(key) == values_.end()) keys_.push_back(key);
  values_[key] = std::move(value);
}

const std::vector<std::string>* RemoteValueMap::keys() const { return fetched_ ? &keys_ : nullptr; }

std::string RemoteValueMap::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

std::optional<std::int64_t> RemoteValueMap::int64(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::string& s = it->second;
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == s.size()) return std::nullopt;
  // Accumulate as a negative number, which reaches the 64-bit minimum.
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    int d = s[i] - '0';
    // Tests before multiplying, as signed overflow is undefined. At -922337203685477580 a digit 8
    // just reaches the minimum; a 9 is refused.
    if (value < (std::numeric_limits<std::int64_t>::min() + d) / 10) return std::nullopt;
    value = value * 10 - d;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so 9223372036854775808 without a minus is refused.
    if (value == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    value = -value;
  }
  return value;
}
