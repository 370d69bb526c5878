#pragma once
// A chest the player searches; when the search completes it opens and the stage releases gold. Authored with its
// animator (bool "IsProcessing" for the search, trigger "Done" for the opening) and a trigger area. While the
// impostor stands in the area of a closed chest in Play, the chest asks it to search (OnItemEnter, every physics
// step); the search itself is the player's, the chest only shows it. Once opened it asks for nothing more.
#include "core/EventParam.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class InteractChest : public engine::ComponentT<InteractChest> {
 public:
  engine::Handle<engine::Animator> anim;
  bool isPickup = false;  // opened
  int processingParam = engine::Animator::StringToHash("IsProcessing");
  int doneParam = engine::Animator::StringToHash("Done");

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void DescribeFields(engine::FieldList<InteractChest>& f);

 private:
  bool Accepts(const engine::Collider& other) const;
  bool IsThisChest(const EventParam& param) const { return param.gameObject() == &gameObject(); }
  void OnItemResearching(const EventParam& param);
  void OnItemExit(const EventParam& param);
  void OnItemPickup(const EventParam& param);
};
