#pragma once
// An axis-aligned box in world units: the bounds the broad phase files colliders under and sweeps test first.
// Plain value; empty when min > max on any axis.
#include <glm/glm.hpp>

namespace engine {

struct Aabb {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
  Aabb Translated(glm::vec3 d) const { return {min + d, max + d}; }
  Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

}  // namespace engine
