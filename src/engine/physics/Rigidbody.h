#pragma once
// Makes its object a physics body: dynamic (moved by its velocity and gravity, pushed out of solids) or kinematic
// (moved only by its transform, pushes dynamic bodies). Colliders on the object and its children move with it. Joins
// the world's physics while enabled on an active object; the physics step reads its transform and writes back the new
// position of a dynamic body (game clock, fixed steps). Controllers set the velocity from their updates.
#include <glm/glm.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public ComponentT<Rigidbody> {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

  // Units per second. Kept, but not applied, while kinematic.
  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  // Frozen position axes keep their coordinate; the solver never turns bodies, so rotation locks always hold.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints) { constraints_ = constraints; }

  // Applied once, over the next physics step (v += a × step), on top of whatever velocity is set before that step.
  // Ignored while kinematic.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

  // "isKinematic", "useGravity", "constraints" (bits), "velocity".
  static void DescribeFields(FieldList<Rigidbody>& f);

 private:
  friend class Collider;
  friend class PhysicsWorld;

  glm::vec3 velocity_{0.f};
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  glm::vec3 pendingAcceleration_{0.f};
  glm::vec3 pendingVelocityChange_{0.f};
  PhysicsWorld* physics_ = nullptr;  // while registered
  int slot_ = -1;
};

}  // namespace engine
