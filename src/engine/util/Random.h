#pragma once
// The world's one seeded random source (World::random()). Every draw of the game goes through it, so a run is
// reproducible from its seed. The generator (xoshiro256** seeded by splitmix64) and every derived draw are written
// here, not taken from the standard library, so the same seed gives the same numbers on every platform.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/util/Guid.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::array<std::uint64_t, 4> state() const { return state_; }
  void SetState(const std::array<std::uint64_t, 4>& state) { state_ = state; }

  std::uint64_t NextUInt64();
  std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(NextUInt64() >> 32); }
  // Uniform in [0, bound); 0 when bound is 0. Unbiased.
  std::uint32_t Below(std::uint32_t bound);

  // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform float in [0, 1], both ends included (a multiple of 2^-24).
  float Value();
  // Uniform float between the two values, both included; the bounds may come in either order.
  float Range(float min, float max);

  // A fresh 128-bit identifier (version-4 layout).
  Guid NewGuid();
  // Shuffles by giving each element a fresh identifier, in order, and sorting on them.
  template <class T>
  void ShuffleByGuid(std::vector<T>& items);

 private:
  std::array<std::uint64_t, 4> state_{};
};

template <class T>
void Random::ShuffleByGuid(std::vector<T>& items) {
  std::vector<std::pair<Guid, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(NewGuid(), i);
  // Ties (never seen in practice) fall back to the original order, so the result stays deterministic.
  std::sort(keys.begin(), keys.end());
  std::vector<T> shuffled;
  shuffled.reserve(items.size());
  for (const auto& key : keys) shuffled.push_back(std::move(items[key.second]));
  items = std::move(shuffled);
}

}  // namespace engine
