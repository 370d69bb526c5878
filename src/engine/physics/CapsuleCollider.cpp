/*
 * Places the capsule in the world as a segment between two end centres plus a radius, both taken
 * from the scaled pose.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderPose.h"

namespace engine {

WorldShape CapsuleCollider::MakeWorldShape(const glm::mat4& localToWorld) const {
  ColliderPose pose(localToWorld);
  if (pose.degenerate) return WorldShape::Empty();
  int axis = std::clamp(direction, 0, 2);
  // The modulo picks the two other axes: for axis 1 they are 2 and 0.
  float across = std::max(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
  float r = std::fabs(radius) * across;
  // Height 2 and radius 0.5 leave 0.5 each way; height 0.6 would give -0.2, so it becomes 0 and
  // the shape a sphere.
  float half = std::max(0.f, std::fabs(height) * pose.scale[axis] * 0.5f - r);
  glm::vec3 c = pose.Point(center);
  glm::vec3 along = pose.axes[axis] * half;
  return WorldShape::Capsule(c - along, c + along, r);
}

void CapsuleCollider::DescribeFields(FieldList<CapsuleCollider>& f) {
  DescribeColliderFields(f);
  f.Add("radius", &CapsuleCollider::radius);
  f.Add("height", &CapsuleCollider::height);
  f.Add("direction", &CapsuleCollider::direction);
}

}  // namespace engine
