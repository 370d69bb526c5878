#pragma once
// A box collider: walls, floors, pick-up and interaction areas. `size` is the full edge length along each local axis,
// before the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};

  WorldShape MakeWorldShape(const glm::mat4& localToWorld) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<BoxCollider>(*this); }
  // "center", "size", "isTrigger", "friction", "bounciness".
  static void DescribeFields(FieldList<BoxCollider>& f);
};

}  // namespace engine
