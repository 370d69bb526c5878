#pragma once
// The stage screen's full-screen touch panel: tells its listeners where a finger went down on it (screen pixels,
// origin bottom-left). Shown while the stage waits for the player (Init, Pause), so the first touch starts or
// resumes play; hidden in Play, where fingers belong to the joystick. Needs a raycast-target graphic on its object.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

class TouchPanelEventScript : public engine::ComponentT<TouchPanelEventScript> {
 public:
  engine::UIEvent<glm::vec2> OnPointerDownHandle;

  // The first touch panel of the current world (the stage screen's), or nullptr.
  static TouchPanelEventScript* instance();

  void Awake() override;
  void OnDestroy() override;
};
