/*
 * Turns a sphere collider and its object's transform into a world shape, and describes its fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderPose.h"

namespace engine {

WorldShape SphereCollider::MakeWorldShape(const glm::mat4& localToWorld) const {
  ColliderPose pose(localToWorld);
  // A degenerate pose yields an empty shape, which the overlap tests and ray casts skip.
  if (pose.degenerate) return WorldShape::Empty();
  float scale = std::max(pose.scale.x, std::max(pose.scale.y, pose.scale.z));
  return WorldShape::Sphere(pose.Point(center), std::fabs(radius) * scale);
}

void SphereCollider::DescribeFields(FieldList<SphereCollider>& f) {
  DescribeColliderFields(f);
  f.Add("radius", &SphereCollider::radius);
}

}  // namespace engine
