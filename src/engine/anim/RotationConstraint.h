#pragma once
// Turns its object to the weighted blend of its sources' world rotations, then by a fixed offset, in LateUpdate.
// The overhead HUD uses one source (the camera) at weight 1, i.e. it copies the camera's rotation and so always
// faces the screen.
#include <glm/glm.hpp>

#include "engine/anim/ConstraintSourceList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class RotationConstraint : public ComponentT<RotationConstraint>, public ConstraintSourceList {
 public:
  bool constraintActive = true;
  glm::vec3 rotationOffset{0.f};  // Euler degrees, applied in the blended frame

  static void DescribeFields(FieldList<RotationConstraint>& f) {
    f.Add("constraintActive", &RotationConstraint::constraintActive)
        .Add("rotationOffset", &RotationConstraint::rotationOffset);
  }

  void LateUpdate() override { Apply(); }
  // Turns the object now; without live, positively weighted sources it keeps its rotation.
  void Apply();
};

}  // namespace engine
