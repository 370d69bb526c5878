#pragma once
// A 128-bit identifier drawn from the world's random source (Random::NewGuid). Used as a sort key for shuffles and as
// a unique name; its order is plain numeric order of the two halves.
#include <cstdint>
#include <string>

namespace engine {

struct Guid {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend bool operator==(const Guid& a, const Guid& b) { return a.high == b.high && a.low == b.low; }
  friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }
  friend bool operator<(const Guid& a, const Guid& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
  // Lower-case hexadecimal in 8-4-4-4-12 groups.
  std::string ToString() const;
};

}  // namespace engine
