/*
 * Checks a grid's dimensions and flag count, reporting the first problem found as text.
 */
#include "engine/nav/NavGrid.h"

#include <cmath>

namespace engine {

std::string NavGrid::Validate() const {
  if (width < 0 || depth < 0) return "width and depth must not be negative";
  // Written as a negated comparison so that NaN, which compares false, is rejected too.
  if (!(cellSize > 0.f) || !std::isfinite(cellSize)) return "cellSize must be a positive number";
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(depth);
  if (walkable.size() != expected)
    return "walkable has " + std::to_string(walkable.size()) +
           " flags, expected width * depth = " + std::to_string(expected);
  return "";
}

}  // namespace engine
