#pragma once
// The simulation, free of scene objects: bodies and colliders in numbered slots, advanced one fixed step at a time
// (integrate velocities, resolve solid contacts in sub-steps, find trigger pairs), and ray casts. The world's physics
// service fills it from components before each step and turns its trigger reports into callbacks; tests and
// benchmarks drive it directly. Single-threaded and deterministic: everything runs in slot order.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/UniformGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

enum class TriggerPhase : unsigned char { Enter, Stay, Exit };

// One trigger report of a step, for the pair of collider slots a < b.
struct TriggerEvent {
  int a = -1;
  int b = -1;
  TriggerPhase phase = TriggerPhase::Stay;
};

struct BodyState {
  glm::vec3 position{0.f};               // the body's origin in world space; the solver only translates bodies
  glm::vec3 velocity{0.f};               // units per second
  glm::vec3 pendingAcceleration{0.f};    // units/s², applied over the next step only
  glm::vec3 pendingVelocityChange{0.f};  // units/s, added at the next step only
  bool kinematic = false;                // moved by its transform; pushes dynamic bodies, is never pushed
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

struct ColliderState {
  WorldShape shape;
  int body = -1;  // slot of the body it moves with; -1 for a static collider
  int layer = 0;
  bool trigger = false;
  float friction = 0.f;    // pairs use the mean of both sides
  float bounciness = 0.f;  // likewise
};

struct RayHitInfo {
  int collider = -1;
  float distance = 0.f;
  glm::vec3 point{0.f};
};

class PhysicsScene {
 public:
  struct Settings {
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float cellSize = 2.f;         // broad-phase cell edge, world units (fixed once colliders exist)
    float contactSlop = 0.002f;   // resting bodies sink this far, so contacts do not flicker
    float bounceThreshold = 1.f;  // slower impacts (units/s along the normal) do not bounce
    int solverIterations = 4;
    int maxSubsteps = 32;
  };

  PhysicsScene() : PhysicsScene(Settings{}) {}
  explicit PhysicsScene(const Settings& settings);

  int AddBody(const BodyState& state = {});
  // Its colliders become static.
  void RemoveBody(int id);
  BodyState& body(int id) { return bodies_[static_cast<std::size_t>(id)].state; }
  const BodyState& body(int id) const { return bodies_[static_cast<std::size_t>(id)].state; }

  int AddCollider(const ColliderState& state);
  // Ends the collider's trigger pairs at once; the other slot of each ended pair is appended to `ended`.
  void RemoveCollider(int id, std::vector<int>* ended = nullptr);
  void SetCollider(int id, const ColliderState& state);
  void SetColliderLayer(int id, int layer);
  const ColliderState& collider(int id) const { return colliders_[static_cast<std::size_t>(id)].state; }
  bool colliderAlive(int id) const;

  LayerCollisionMatrix& layerMatrix() { return matrix_; }
  const LayerCollisionMatrix& layerMatrix() const { return matrix_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // One fixed step of `dt` seconds; afterwards events() holds its trigger reports in pair order.
  void Step(float dt);
  const std::vector<TriggerEvent>& events() const { return events_; }
  // Pairs overlapping after the last step, as (a << 32 | b) with a < b, ascending.
  const std::vector<std::uint64_t>& triggerPairs() const { return pairs_; }

  // Nearest collider on a layer of `layerMask` hit by the ray (unit direction), triggers included; colliders that
  // contain the origin are passed through.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
               RayHitInfo& hit) const;

 private:
  struct Body {
    BodyState state;
    std::vector<int> colliders;  // ascending
    bool alive = false;
  };
  struct Slot {
    ColliderState state;
    bool alive = false;
  };

  void AttachToBody(int collider, int body);
  void DetachFromBody(int collider, int body);
  void FileInGrid(int id);
  void SolveBody(int id, float dt);
  bool ResolveContacts(Body& body, glm::vec3& velocity, glm::vec3 freeAxes);
  void TranslateBody(Body& body, glm::vec3 delta);
  void FindTriggerPairs();

  Settings settings_;
  LayerCollisionMatrix matrix_;
  UniformGrid grid_;
  std::vector<Body> bodies_;
  std::vector<int> freeBodies_;
  std::vector<Slot> colliders_;
  std::vector<int> freeColliders_;
  std::vector<std::uint64_t> pairs_;      // overlapping trigger pairs after the last step
  std::vector<std::uint64_t> nextPairs_;  // scratch
  std::vector<TriggerEvent> events_;
  // Per-body scratch of the solver.
  std::vector<int> candidates_;
  std::vector<int> solids_;
  std::vector<int> obstacles_;
};

}  // namespace engine
