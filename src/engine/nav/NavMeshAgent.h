#pragma once
// Walks its object over the navigation mesh to a destination: follows the shortest path, brakes to arrive, steers
// round other agents and turns the object to face where it goes. Sits on NPC objects; while enabled it belongs to the
// world's NavigationSystem, which moves it in AfterUpdate (game clock) and writes the object's position and rotation.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public ComponentT<NavMeshAgent> {
 public:
  float speed = 3.5f;             // top speed, units per second (read every frame)
  float acceleration = 8.f;       // units per second squared, speeding up and braking for the destination
  float angularSpeed = 120.f;     // degrees per second the object turns towards its movement
  float stoppingDistance = 0.1f;  // arrived this close to the destination (the game tests arrival at 0.5)
  float radius = 0.5f;            // other agents keep this far from its centre
  bool updateRotation = true;     // turn the object to face its movement
  bool isStopped = false;         // set: halts at once, keeping its path; cleared: walks on along it

  // Plans at once from where the agent stands and walks there; the same destination again (every frame) changes
  // nothing. A destination it cannot reach gives the nearest point it can. False when the agent is on no mesh.
  bool SetDestination(glm::vec3 target);
  glm::vec3 destination() const;  // as last asked for
  glm::vec3 velocity() const;     // of the last step, units per second
  bool isOnNavMesh() const;
  // Puts the agent on the mesh point nearest to `position` (within NavigationSystem::kPlaceReach), halted, keeping
  // its destination. False, and nothing moves, when no mesh is that close or the agent is disabled.
  bool Warp(glm::vec3 position);

  // Enabling puts the agent on the mesh nearest to where its object stands (snapping the object there), with no
  // destination; disabling takes it off.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // "speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "updateRotation", "isStopped".
  static void DescribeFields(FieldList<NavMeshAgent>& f);

 private:
  friend class NavigationSystem;
  // Where the agent lives in the crowd; not copied with the fields (a copy joins on its own when enabled).
  struct Membership {
    NavigationSystem* system = nullptr;
    int id = -1;
    glm::vec3 written{0.f};  // where the agent last put its object
    bool warned = false;     // told the log it found no mesh
    Membership() = default;
    Membership(const Membership&) {}
    Membership& operator=(const Membership&) { return *this; }
  };
  void Leave();
  Membership m_;
};

}  // namespace engine
