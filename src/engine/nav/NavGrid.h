#pragma once
// A walkable grid handed to a navigation surface directly (grid-authored stages): cell (i, k) covers
// [origin.x + i * cellSize, origin.x + (i + 1) * cellSize) x [origin.z + k * cellSize, ...) in the surface's local
// space, at floor height origin.y. Read once, when the surface builds its mesh.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

struct NavGrid {
  glm::vec3 origin{0.f};
  float cellSize = 1.f;
  int width = 0;                       // cells along x
  int depth = 0;                       // cells along z
  std::vector<std::uint8_t> walkable;  // width * depth flags, row by row (index k * width + i); non-zero is walkable

  bool empty() const { return width <= 0 || depth <= 0; }
  // "" when the grid is usable, otherwise what is wrong, naming the field.
  std::string Validate() const;
  bool IsWalkable(int i, int k) const { return walkable[static_cast<size_t>(k) * width + i] != 0; }
};

}  // namespace engine
