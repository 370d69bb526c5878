/*
 * Joins the collider to its world's PhysicsWorld on enable and takes it out on disable or
 * destruction, with physics_ telling whether there is anything to leave.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

Collider::Collider(const Collider& other)
    : Component(other),
      center(other.center),
      isTrigger(other.isTrigger),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider::~Collider() {
  if (physics_) physics_->Remove(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = bodySlot_ >= 0 ? body_.get() : nullptr;
  // The slot must still match the one cached at lookup; a body that has since left or changed
  // slots reads as none.
  return body && body->slot_ == bodySlot_ ? body : nullptr;
}

void Collider::OnEnable() { world().system<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
