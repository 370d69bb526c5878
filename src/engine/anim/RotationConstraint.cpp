/*
 * Writes the blended rotation to the transform, with the offset multiplied on the right so that it
 * turns about the blended axes.
 */
#include "engine/anim/RotationConstraint.h"

#include "engine/scene/GameObject.h"

namespace engine {

void RotationConstraint::Apply() {
  if (!constraintActive) return;
  auto q = WeightedRotation();
  if (!q) return;
  if (rotationOffset != glm::vec3(0.f)) *q = *q * Transform::Euler(rotationOffset);
  transform().SetRotation(*q);
}

}  // namespace engine
