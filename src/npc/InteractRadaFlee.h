#pragma once
// The flee area of a gold keeper, on the object of its trigger collider (layer "FleeArea"): every physics step while
// the impostor stays inside it posts OnEnemyFleeInRange (target: the impostor's object, self: the keeper), and
// OnEnemyFleeOutRange when it leaves. Other colliders are ignored.
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class EnemyController;

class InteractRadaFlee : public engine::ComponentT<InteractRadaFlee> {
 public:
  engine::Handle<EnemyController> controller;  // else the nearest above this object

  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void DescribeFields(engine::FieldList<InteractRadaFlee>& f);

 private:
  void Post(engine::Collider& other, bool staying);
};
