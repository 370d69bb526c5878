/*
 * Collects forces between physics steps and registers the body with its world's PhysicsWorld while
 * enabled; each step reads this state and zeroes the pending sums.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

// Registration and pending sums are left at their defaults; a copy sharing the slot would remove
// the original's body when destroyed.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentT(other),
      velocity_(other.velocity_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
  // Remove nulls physics_, so nothing is removed twice after OnDisable.
  if (physics_) physics_->Remove(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  // No mass is involved: 10 over a 0.02 s step adds 0.2 units/s.
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    pendingAcceleration_ += force;
  } else {
    pendingVelocityChange_ += force;
  }
}

void Rigidbody::OnEnable() { world().system<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Rigidbody::DescribeFields(FieldList<Rigidbody>& f) {
  f.Add("isKinematic", &Rigidbody::isKinematic_);
  f.Add("useGravity", &Rigidbody::useGravity_);
  f.Add("velocity", &Rigidbody::velocity_);
  f.AddCustom("constraints", [](Rigidbody& rb, const nlohmann::json& v) -> std::string {
    // Negative numbers and fractions are rejected; bits outside FreezeAll are dropped below.
    if (!v.is_number_unsigned()) return "expected a whole number of constraint bits";
    rb.constraints_ =
        static_cast<RigidbodyConstraints>(v.get<unsigned>() & static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
    return "";
  });
}

}  // namespace engine
