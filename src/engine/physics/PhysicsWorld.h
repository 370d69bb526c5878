#pragma once
// The world's physics service: keeps every enabled collider and rigid body in a PhysicsScene, runs one simulation
// step per fixed step of the game clock (after the components' FixedUpdate) and then reports trigger overlaps to
// components, and answers ray casts. Created by the first collider or rigid body of a world (World::system), owned by
// the world. Static accessors for game code are in Physics.
//
// Trigger reports, for each overlapping pair that holds a trigger and a rigid body on at least one side (colliders of
// one body never pair; trigger-trigger pairs count; the layer matrix must let the two layers meet):
// - OnTriggerEnter on the first step the two overlap, OnTriggerStay on every step they overlap (that first one
//   included, and with no sleeping), OnTriggerExit on the first step they no longer do.
// - Both sides hear them: the enabled components of each collider's object get the call naming the other collider,
//   and so do those of the object of the rigid body that collider moves with, when that is another object.
// - A collider that leaves the simulation while it overlaps something (disabled, its object deactivated, destroyed)
//   ends its pairs at once with OnTriggerExit to both sides, delivered to the enabled components of objects not yet
//   destroyed, even when one side was just deactivated. So an area never keeps a stale occupant (a reach area whose
//   NPC is recycled tells the player it left; a view area forgets a body that was pooled). Inside a report the exit
//   waits until the reports already queued are out; reports a removed collider had pending are dropped.
// - Turning a collider on inside an area, or moving an object onto a layer that now meets the area, gives an enter on
//   the next step; a layer change the other way gives an exit on the next step.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Handle.h"
#include "engine/scene/System.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void PhysicsStep(float fixedDt) override;
  void OnLayerChanged(GameObject& object) override;

  // Nearest collider on a layer in `layerMask` along the ray, triggers included, passing through colliders that contain
  // the origin. Sees colliders where the last physics step (or their enabling) left them. False for a zero direction.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
               RaycastHit& hit) const;

  LayerCollisionMatrix& layerMatrix() { return scene_.layerMatrix(); }
  glm::vec3 gravity() const { return scene_.settings().gravity; }
  void SetGravity(glm::vec3 gravity) { scene_.settings().gravity = gravity; }
  // The simulation underneath, for tests and benchmarks.
  PhysicsScene& scene() { return scene_; }

  // Used by the components as they are enabled and disabled.
  void Add(Collider& collider);
  // Without `report` no exits are sent (a collider torn down outside the normal hooks).
  void Remove(Collider& collider, bool report = true);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

 private:
  struct Report {
    Handle<Collider> a;
    Handle<Collider> b;
    std::uint64_t serialA = 0;
    std::uint64_t serialB = 0;
    TriggerPhase phase = TriggerPhase::Stay;
  };

  void Sync(Collider& collider);
  int BodySlotOf(Collider& collider);
  void Queue(Collider& a, Collider& b, TriggerPhase phase);
  void Drain();
  void Deliver(const Report& report);
  void NotifySide(Collider& self, Collider& other, TriggerPhase phase);
  static void NotifyObject(GameObject& object, Collider& other, TriggerPhase phase);

  PhysicsScene scene_;
  std::vector<Collider*> colliders_;  // by collider slot
  std::vector<Rigidbody*> bodies_;    // by body slot
  std::vector<glm::vec3> stepStart_;  // by body slot: position before the step
  std::vector<Report> queue_;
  bool draining_ = false;
  std::size_t drainNext_ = 0;  // first report of the queue not yet delivered
  std::uint64_t nextSerial_ = 1;
  unsigned bodyEpoch_ = 1;  // changes whenever a rigid body comes or goes
};

}  // namespace engine
