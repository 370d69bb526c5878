#pragma once
// A sphere collider. The radius scales with the largest of the object's three scale factors.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  WorldShape MakeWorldShape(const glm::mat4& localToWorld) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<SphereCollider>(*this); }
  // "center", "radius", "isTrigger", "friction", "bounciness".
  static void DescribeFields(FieldList<SphereCollider>& f);
};

}  // namespace engine
