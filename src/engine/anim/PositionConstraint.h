#pragma once
// Places its object at the weighted average of its sources' world positions (plus an offset), after the frame's
// ordinary updates (LateUpdate), so it sees where the followed objects ended up this frame. The camera rig follows
// the player this way and glides to a witness by shifting the weights.
#include <glm/glm.hpp>

#include "engine/anim/ConstraintSourceList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class PositionConstraint : public ComponentT<PositionConstraint>, public ConstraintSourceList {
 public:
  bool constraintActive = true;      // off: the object keeps whatever position it has
  glm::vec3 translationOffset{0.f};  // world units, added to the blended position

  // Sources are scene references, set by the code that assembles the scene.
  static void DescribeFields(FieldList<PositionConstraint>& f) {
    f.Add("constraintActive", &PositionConstraint::constraintActive)
        .Add("translationOffset", &PositionConstraint::translationOffset);
  }

  void LateUpdate() override { Apply(); }
  // Moves the object now; without live, positively weighted sources it stays where it is.
  void Apply();
};

}  // namespace engine
