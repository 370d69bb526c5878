#pragma once
// Which pairs of the 32 object layers meet: solid contacts and trigger reports both honour it (ray casts use their
// own layer mask instead). Symmetric; every pair meets until told otherwise. Owned by the world's physics.
#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerCollisionMatrix() { rows_.fill(~std::uint32_t{0}); }

  // Layers outside 0..31 are ignored.
  void Ignore(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return;
    if (ignore) {
      rows_[static_cast<std::size_t>(a)] &= ~Bit(b);
      rows_[static_cast<std::size_t>(b)] &= ~Bit(a);
    } else {
      rows_[static_cast<std::size_t>(a)] |= Bit(b);
      rows_[static_cast<std::size_t>(b)] |= Bit(a);
    }
  }
  bool Meets(int a, int b) const { return (rows_[static_cast<std::size_t>(a & 31)] & Bit(b)) != 0; }
  bool Ignored(int a, int b) const { return !Meets(a, b); }
  // The layers that `layer` meets, as a mask.
  std::uint32_t Row(int layer) const { return rows_[static_cast<std::size_t>(layer & 31)]; }

 private:
  static std::uint32_t Bit(int layer) { return std::uint32_t{1} << (layer & 31); }
  std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace engine
