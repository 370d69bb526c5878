#pragma once
// Closest-point helpers on segments, shared by the narrow phase and ray casts. Pure functions on world-space values.
#include <glm/glm.hpp>

namespace engine {

class SegmentMath {
 public:
  static glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
  // Parameters s (on p0..p1) and t (on q0..q1), both in [0, 1], of the closest points of two segments.
  static void ClosestSegmentSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1, float& s, float& t);
  // Parameter in [0, 1] of the point of segment a..b closest to the box centred at the origin with half extents `e`
  // (everything in the box's frame), and that point's squared distance from the box.
  static float ClosestSegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 e, float& distanceSq);
};

}  // namespace engine
