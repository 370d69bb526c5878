/*
 * Builds world shapes together with their bounds, moves them and tests points against them. Box
 * and Capsule take absolute sizes, so negative input still gives valid extents, and each fills
 * only its own type's fields besides the centre and bounds.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SegmentMath.h"

namespace engine {

WorldShape WorldShape::Box(glm::vec3 center, const glm::mat3& axes, glm::vec3 halfExtents) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.empty = false;
  s.center = center;
  s.axes = axes;
  s.halfExtents = glm::abs(halfExtents);
  glm::vec3 reach(0.f);
  // Half extents of 1 turned 45 degrees about Z reach 0.707 + 0.707, about 1.41, along X.
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * s.halfExtents[i];
  s.bounds = {center - reach, center + reach};
  return s;
}

WorldShape WorldShape::Capsule(glm::vec3 p0, glm::vec3 p1, float radius) {
  WorldShape s;
  s.type = ShapeType::Capsule;
  s.empty = false;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = std::fabs(radius);
  s.bounds = {glm::min(p0, p1) - glm::vec3(s.radius), glm::max(p0, p1) + glm::vec3(s.radius)};
  return s;
}

void WorldShape::Translate(glm::vec3 delta) {
  center += delta;
  p0 += delta;
  p1 += delta;
  // The bounds are stored, not derived on demand, so they must move with the geometry.
  bounds = bounds.Translated(delta);
}

float WorldShape::minHalfSize() const {
  if (type == ShapeType::Capsule) return radius;
  return std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
}

bool WorldShape::Contains(glm::vec3 point) const {
  if (empty) return false;
  if (type == ShapeType::Capsule) {
    glm::vec3 q = SegmentMath::ClosestPointOnSegment(point, p0, p1);
    glm::vec3 d = point - q;
    return glm::dot(d, d) < radius * radius;
  }
  // The transpose undoes the rotation only because the axes are unit and perpendicular.
  glm::vec3 local = glm::transpose(axes) * (point - center);
  return std::fabs(local.x) < halfExtents.x && std::fabs(local.y) < halfExtents.y && std::fabs(local.z) < halfExtents.z;
}

}  // namespace engine
