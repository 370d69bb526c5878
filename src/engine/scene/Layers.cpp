/*
 * Maps layer names to the indices 0 to 31 and back; an empty string marks an index as free, which
 * the lookup and Define both rely on.
 */
#include "engine/scene/Layers.h"

namespace engine {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
  // Unused slots hold empty strings, so without this an empty name would match index 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string empty;
  return (layer < 0 || layer >= kCount) ? empty : names_[static_cast<size_t>(layer)];
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 8; i < kCount; ++i) {  // 0..7 are the built-in range
    if (names_[static_cast<size_t>(i)].empty()) {
      names_[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  // "Water" and "TransparentFX" give (1 << 4) | (1 << 1) = 18.
  std::uint32_t mask = 0;
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
