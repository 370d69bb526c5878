#pragma once
// What the UI is shown of a finger that has just gone down, so it can claim the finger for a widget before the
// gestures see it. Screen pixels, origin bottom-left.
#include <glm/glm.hpp>

namespace engine {

struct FingerEvent {
  int fingerId = 0;
  glm::vec2 screenPosition{0.f};
};

}  // namespace engine
