#pragma once
// A capsule collider: the characters' bodies (upright) and the impostor's exposure shape. `height` is the full length
// including both rounded ends, along the local axis `direction` (0 = x, 1 = y, 2 = z); the radius scales with the
// larger of the two other scale factors, the height with the one along the axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  WorldShape MakeWorldShape(const glm::mat4& localToWorld) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<CapsuleCollider>(*this); }
  // "center", "radius", "height", "direction", "isTrigger", "friction", "bounciness".
  static void DescribeFields(FieldList<CapsuleCollider>& f);
};

}  // namespace engine
