#pragma once
// A collider's shape placed in world space for one physics step: what the narrow phase, the solver and ray casts read.
// Built by the physics world from a collider's fields and its object's transform each step; a sphere is a capsule
// whose segment is a single point. A shape made from a zero scale is empty and takes part in nothing.
#include <glm/glm.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

enum class ShapeType : unsigned char { Box, Capsule };

struct WorldShape {
  ShapeType type = ShapeType::Capsule;
  bool empty = true;
  glm::vec3 center{0.f};       // box centre, or the segment's midpoint
  glm::mat3 axes{1.f};         // box: its unit local axes as columns
  glm::vec3 halfExtents{0.f};  // box, along `axes`
  glm::vec3 p0{0.f};           // capsule segment ends (equal for a sphere)
  glm::vec3 p1{0.f};
  float radius = 0.f;  // capsule
  Aabb bounds;

  static WorldShape Box(glm::vec3 center, const glm::mat3& axes, glm::vec3 halfExtents);
  static WorldShape Capsule(glm::vec3 p0, glm::vec3 p1, float radius);
  static WorldShape Sphere(glm::vec3 center, float radius) { return Capsule(center, center, radius); }
  static WorldShape Empty() { return {}; }

  void Translate(glm::vec3 delta);
  // Half of the shape's thinnest dimension: the solver never moves a body further than a part of this per sub-step,
  // so nothing thin is skipped.
  float minHalfSize() const;
  // Strictly inside (the surface does not count).
  bool Contains(glm::vec3 point) const;
};

}  // namespace engine
