#pragma once
// A chest the player searches; when the search completes it opens and the stage releases gold. Authored with its
// animator (bool "IsProcessing" for the search, trigger "Done" for the opening); the search handling comes with the
// gameplay flow.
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

  static void DescribeFields(engine::FieldList<InteractChest>& f);
};
