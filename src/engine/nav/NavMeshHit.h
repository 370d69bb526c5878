#pragma once
// The answer of NavMesh::SamplePosition: the mesh point found and how far it is from the query point (3-D distance,
// world units). Plain value.
#include <glm/vec3.hpp>
#include <limits>

namespace engine {

struct NavMeshHit {
  glm::vec3 position{std::numeric_limits<float>::infinity()};
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

}  // namespace engine
