#pragma once
// Direction helpers the characters share: unit vectors that read as zero when too short to point anywhere.
#include <glm/glm.hpp>

namespace Direction {

// Shorter than this, a vector has no direction.
inline constexpr float kMinLength = 1e-5f;

// `v` normalised, or the zero vector when its length is kMinLength or less.
inline glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > kMinLength ? v / length : glm::vec3(0.f);
}

// The horizontal part of `v` (y = 0), normalised as above.
inline glm::vec3 Flat(glm::vec3 v) { return Normalized(glm::vec3(v.x, 0.f, v.z)); }

// Distance in the horizontal plane (x, z).
inline float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace Direction
