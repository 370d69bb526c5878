#pragma once
// The reach area of an NPC, on the object of its trigger collider (layer "ReachArea"): tells the player which NPCs it
// can attack. Only the impostor's own body counts; posts OnPlayerInSide / OnPlayerOutSide with the NPC's object,
// only while the NPC is alive.
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class EnemyController;

class InteractRadaPlayer : public engine::ComponentT<InteractRadaPlayer> {
 public:
  engine::Handle<EnemyController> character;  // else the nearest above this object

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void DescribeFields(engine::FieldList<InteractRadaPlayer>& f);

 private:
  void Tell(engine::Collider& other, bool inside);
};
