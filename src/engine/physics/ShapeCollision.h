#pragma once
// Narrow phase: whether two world shapes overlap, and how far and which way to move the first one out of the second.
// Pure functions; the solver calls Penetrate for solid pairs, the trigger pass calls Overlap.
#include <glm/glm.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

struct Penetration {
  glm::vec3 normal{0.f, 1.f, 0.f};  // unit: the way to move `a` out of `b`
  float depth = 0.f;                // world units to move it
};

class ShapeCollision {
 public:
  // False when the shapes are apart or merely touch. Empty shapes overlap nothing.
  static bool Penetrate(const WorldShape& a, const WorldShape& b, Penetration& out);
  static bool Overlap(const WorldShape& a, const WorldShape& b);

 private:
  static bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, Penetration& out);
  static bool CapsuleBox(const WorldShape& a, const WorldShape& box, Penetration& out);
  static bool BoxBox(const WorldShape& a, const WorldShape& b, Penetration& out);
};

}  // namespace engine
