/*
 * Advances four 64-bit words of state and derives the other draws from them. Integers and floats
 * go through Below, identifiers take two raw outputs. Results depend on how many draws came
 * before, so adding, dropping or reordering a draw changes all that follow for a given seed.
 */
#include "engine/util/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must stay within 1 to 63, since a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  // `x` moves on with each call, so the four words come from different inputs and cannot all be
  // zero, a state the generator would never leave.
  for (auto& word : state_) word = SplitMix64(x);
}

std::uint64_t Random::NextUInt64() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  // Taken before state_[1] is overwritten below; the updates depend on this order.
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Returns without drawing, so the state stays as it was.
  if (bound == 0) return 0;
  // Multiply-and-reject: the high half of a 32x32 product is uniform once the low half clears the threshold.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod bound, computed in 32 bits. For bound 6 it is 4, so products whose low half
    // is 0 to 3 are redrawn.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt32()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first because the difference can exceed int; the largest span, 2^32 - 1, still fits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::Value() {
  constexpr std::uint32_t kSteps = 1u << 24;
  return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Returns the bound itself, as the formula below could round to a neighbouring value.
  if (t >= 1.f) return max;
  const float value = min + (max - min) * t;
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return std::clamp(value, lo, hi);
}

Guid Random::NewGuid() {
  Guid guid{NextUInt64(), NextUInt64()};
  guid.high = (guid.high & ~0xF000ull) | 0x4000ull;                       // version 4
  guid.low = (guid.low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  return guid;
}

}  // namespace engine
