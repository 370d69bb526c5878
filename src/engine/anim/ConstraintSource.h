#pragma once
// One source of a position or rotation constraint: the transform followed and how much it counts. Held by value in
// the constraint; the transform is a weak handle, so a destroyed source simply stops counting.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

struct ConstraintSource {
  Handle<Transform> sourceTransform;
  float weight = 1.f;  // relative to the other sources; negative counts as 0
};

}  // namespace engine
