#pragma once
// The impostor's exposure: a capsule on the player, tagged "AttackTag" (layer "Exposure"), that the NPC view rays
// recognise. Switched on only in the states in which the impostor can be recognised: during attacks when it is a
// known killer or when attacks are seen from the front (canKillFront 0), and, once it is a known killer (after a death
// with becomeKiller 1), while standing or walking. Off outside Play and Pause, which also forgets the killer mark.
#include "core/EventParam.h"
#include "core/GameState.h"
#include "engine/physics/Collider.h"

class FiniteState;
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class Character;

class AttackTrigger : public engine::ComponentT<AttackTrigger> {
 public:
  engine::Handle<Character> character;           // the player; else the nearest character above this object
  engine::Handle<engine::Collider> capCollider;  // else the first collider tagged "AttackTag" at or below this object
  bool killed = false;                           // the impostor is a known killer in this stage

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool exposed() const { return capCollider && capCollider->enabled(); }

  static void DescribeFields(engine::FieldList<AttackTrigger>& f);

 private:
  void Expose(bool on);
  bool Mine(const FiniteState* state) const;
  void OnStateChanged(GameState current);
  void OnEnemyDie();
  void OnFSMStateEnter(const EventParam& param);
  void OnFSMStateUpdate(const EventParam& param);
};
