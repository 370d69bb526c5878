#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::Encapsulate(glm::vec3 point) {
  if (empty) {
    min = max = point;
    empty = false;
    return;
  }
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
  if (other.empty) return;
  Encapsulate(other.min);
  Encapsulate(other.max);
}

bool Bounds::Contains(glm::vec3 p) const {
  return !empty && p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  if (empty) return *this;
  // Centre and extents through the matrix: the new half size is |M| times the old (Arvo's method).
  glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.f));
  glm::vec3 e = extents();
  glm::vec3 half(0.f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) half[row] += std::fabs(m[col][row]) * e[col];
  return FromMinMax(c - half, c + half);
}

}  // namespace engine
