#pragma once
// What a widget is told about the finger that touches it. Screen pixels, origin bottom-left.
#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
  int fingerId = 0;              // the input's finger id; -1 for presses made by code (UIDriver)
  glm::vec2 position{0.f};       // where the finger is now
  glm::vec2 pressPosition{0.f};  // where it went down
};

}  // namespace engine
