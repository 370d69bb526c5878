#pragma once
// One gold piece, taken from the object pool: it falls and tumbles where it was dropped and, once the impostor touches
// it in Play (not within its first half second), it shrinks, chases the impostor and is counted once on arrival
// (OnGoldPickup), then goes back to the pool. The piece never changes the money itself.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {
class World;
}

class InteractGold : public engine::ComponentT<InteractGold> {
 public:
  static constexpr const char* kTemplateName = "GoldPiece";  // templates/GoldPiece.json
  static constexpr int kPoolSize = 50;                       // copies made ready before the first stage
  static constexpr float kPickupGuard = 0.5f;                // seconds after spawning before it can be collected
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kShrinkScale = 0.2f;
  static constexpr float kShrinkTime = 1.f;
  static constexpr float kGravity = 9.81f;
  static constexpr float kLostBelow = -5.f;  // a piece that fell out of the stage is put back where it was dropped

  engine::Handle<engine::Rigidbody> rigid;
  engine::Handle<engine::BoxCollider> box;
  engine::Handle<engine::SphereCollider> sphere;
  float speed = 10.f;                        // world units per second toward the impostor once collected
  float gravityScale = 2.f;                  // of the extra downward push given at spawn
  engine::Handle<engine::Transform> target;  // the impostor, once collected
  float spawnTime = 0.f;                     // game time of the latest spawn

  // Launches the piece right after it came from the pool (its position is the drop position): its velocity, and a
  // random turn in steps of 10 degrees.
  void DoInit(glm::vec3 velocity);
  bool collected() const { return flying_; }

  // The gold piece template of the world, or nullptr when the content has none.
  static engine::GameObject* FindTemplate(engine::World& world);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void DescribeFields(engine::FieldList<InteractGold>& f);

 private:
  void SetCollidersEnabled(bool enabled);

  bool flying_ = false;  // collected and on its way
  glm::vec3 dropPosition_{0.f};
};
