#pragma once
// A vent of the stage: whatever enters its trigger area asks to be sent on to the next vent of the ring (OnTeleport
// with this vent's place and position); the stage controller moves the player. The stage's layers let only the player
// reach a vent's area. The vent's place in the ring (`portIndex`) is set by the stage preparation.
#include "engine/scene/Component.h"

class InteractPortal : public engine::ComponentT<InteractPortal> {
 public:
  int portIndex = 0;  // position in the stage's vent list, 0-based

  void OnTriggerEnter(engine::Collider& other) override;
};
