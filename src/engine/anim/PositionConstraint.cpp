/*
 * Writes the blended position plus the offset to the transform; an empty blend writes nothing.
 */
#include "engine/anim/PositionConstraint.h"

#include "engine/scene/GameObject.h"

namespace engine {

void PositionConstraint::Apply() {
  if (!constraintActive) return;
  if (auto p = WeightedPosition()) transform().SetPosition(*p + translationOffset);
}

}  // namespace engine
