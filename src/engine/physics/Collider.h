#pragma once
// Base of the shapes that take part in physics. A solid collider blocks dynamic bodies; a trigger collider blocks
// nothing and reports what overlaps it (OnTriggerEnter/Stay/Exit, see PhysicsWorld for who hears them). A collider
// moves with the nearest rigid body on its object or above it, and is static without one. It takes part while it is
// enabled on an active object; its shape follows its transform, scale included, at every physics step.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  glm::vec3 center{0.f};  // in the object's local space (scaled with it)
  bool isTrigger = false;
  float friction = 0.f;    // against the normal push; the pair uses the mean of both sides
  float bounciness = 0.f;  // 0..1 of the impact speed kept (fast impacts only); mean of both sides

  ~Collider() override;

  // The body this collider moves with as of the last physics step, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape placed in the world for the given object-to-world matrix. Any zero scale gives an empty shape.
  virtual WorldShape MakeWorldShape(const glm::mat4& localToWorld) const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // Copies the fields only: the copy joins physics when its own object becomes active.
  Collider(const Collider& other);
  template <class T>
  static void DescribeColliderFields(FieldList<T>& f) {
    f.Add("center", &T::center);
    f.Add("isTrigger", &T::isTrigger);
    f.Add("friction", &T::friction);
    f.Add("bounciness", &T::bounciness);
  }

 private:
  friend class PhysicsWorld;

  PhysicsWorld* physics_ = nullptr;  // while registered
  int slot_ = -1;
  std::uint64_t serial_ = 0;  // which registration this is; reports made for an earlier one are dropped
  // Body lookup, kept until a rigid body comes or goes or the chain of parents changes.
  Handle<Rigidbody> body_;
  int bodySlot_ = -1;
  unsigned bodyEpoch_ = 0;
  std::uintptr_t parentChain_ = 0;
};

}  // namespace engine
