#pragma once
// The view area of an NPC, on the object of its trigger collider (layer "ViewArea"). Every physics step, for each
// collider staying inside, it looks along its line of sight and reports a body or the exposed impostor once
// (OnEnemyScanDie) until its `scanned` mark is cleared. Its size is the uniform scale of `viewRange`: set from the
// player's progress and streaks when the NPC is spawned, widened after bodies found, 0 while the lights are off.
#include <cstdint>

#include "core/EventParam.h"
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class EnemyController;
namespace engine {
class PhysicsWorld;
}

class InteractRadaEnemy : public engine::ComponentT<InteractRadaEnemy> {
 public:
  static constexpr float kWidenTime = 0.5f;   // seconds of the widening tween
  static constexpr float kReopenDelay = 2.f;  // seconds after a vote before reports open again

  engine::Handle<EnemyController> controller;        // the NPC that sees; else the nearest above this object
  engine::Handle<engine::Transform> viewRange;       // its uniform scale is the size; else this object's transform
  engine::Handle<engine::GameObject> viewRangeMesh;  // the view cone's sprite
  std::uint32_t enviMask = 0;                        // what the rays hit; 0: the view-ray layers of the world
  bool ignoreScan = false;
  bool scanned = false;
  bool lightOff = false;
  float scaleOrigin = 1.f;
  float scaleByLevel = 1.f;
  float scaleExtend = 0.f;  // 0..1
  // Looks taken and looks that met a body or the impostor (whether reported or not), for the benchmarks.
  std::uint64_t rayCount = 0;
  std::uint64_t sightCount = 0;

  float currentScale() const { return scaleOrigin * scaleByLevel + scaleExtend; }
  // Stops the running scale tween; with time > 0 tweens to `scale` and clears `scanned` when done, else sets it.
  void SetViewRangeScale(float scale, float time);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;

  static void DescribeFields(engine::FieldList<InteractRadaEnemy>& f);

 private:
  bool Alive() const;
  bool Names(const EventParam& param) const;  // the payload is this NPC's object
  void SetViewByLevel();
  void OnEnemyInit(const EventParam& param);
  void OnEnemyIncreaseScanView(const EventParam& param);
  void OnEnemyFirstBlood();
  void OnBuffActive(const EventParam& param);
  void OnBuffDeActive(const EventParam& param);
  void OnFSMStateEnter(const EventParam& param);
  void OnStateChanged(GameState current, GameState last);
  void ShowCone(bool show);

  bool playing_ = false;                     // the game is in Play (kept from the state changes)
  engine::PhysicsWorld* physics_ = nullptr;  // the world's, which outlives its components
};
