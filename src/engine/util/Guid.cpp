/*
 * Writes the 128 bits as 32 hex digits, highest first: 16 from `high`, then 16 from `low`.
 */
#include "engine/util/Guid.h"

namespace engine {

std::string Guid::ToString() const {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    std::uint64_t half = i < 16 ? high : low;
    // Digit 0 shifts by 60 and digit 15 by 0; digit 16 starts at 60 again.
    int shift = 60 - 4 * (i % 16);
    out += kHex[(half >> shift) & 0xF];
  }
  return out;
}

}  // namespace engine
