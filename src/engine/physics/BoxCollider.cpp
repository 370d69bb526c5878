/*
 * Places the box in the world from its local centre and size, using the pose split out of the
 * object's matrix.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderPose.h"

namespace engine {

WorldShape BoxCollider::MakeWorldShape(const glm::mat4& localToWorld) const {
  ColliderPose pose(localToWorld);
  if (pose.degenerate) return WorldShape::Empty();
  // Half extents: size 4 at scale 0.5 gives 1, and a negative size counts as positive.
  return WorldShape::Box(pose.Point(center), pose.axes, glm::abs(size) * pose.scale * 0.5f);
}

void BoxCollider::DescribeFields(FieldList<BoxCollider>& f) {
  DescribeColliderFields(f);
  f.Add("size", &BoxCollider::size);
}

}  // namespace engine
