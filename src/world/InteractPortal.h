#pragma once
// A vent of the stage: entering its trigger area sends the player on to the next vent of the ring. The vent's place
// in the ring (`portIndex`) is set by the stage preparation; the trigger behaviour comes with the gameplay flow.
#include "engine/scene/Component.h"

class InteractPortal : public engine::ComponentT<InteractPortal> {
 public:
  int portIndex = 0;  // position in the stage's vent list, 0-based
};
