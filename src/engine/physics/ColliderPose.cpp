#include "engine/physics/ColliderPose.h"

#include <cmath>

namespace engine {

ColliderPose::ColliderPose(const glm::mat4& m) : origin(m[3]), linear(m) {
  for (int i = 0; i < 3; ++i) {
    glm::vec3 column(m[i]);
    float length = std::sqrt(glm::dot(column, column));
    scale[i] = length;
    if (!(length > 1e-12f)) {
      degenerate = true;
      continue;
    }
    axes[i] = column / length;
  }
  // Mirrored objects (a negative scale) keep a right-handed frame; shapes are symmetric anyway.
  if (!degenerate && glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.f) axes[2] = -axes[2];
}

}  // namespace engine
