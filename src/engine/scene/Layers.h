#pragma once
// Names of the 32 object layers of a world. Layer masks are bit sets over these indices.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  Layers();
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  // Gives the name a layer (the first free index) unless it has one; returns the index, or -1 when all are taken.
  int Define(std::string_view name);
  // Mask of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
