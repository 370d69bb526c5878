#pragma once
// One finger on the screen (or the mouse standing in for one) as every reader sees it during a frame. Built by
// InputState at the start of the frame; positions in screen pixels with the origin at the bottom-left corner;
// times in seconds of the unscaled clock (touches work while the game is paused).
#include <glm/glm.hpp>

namespace engine {

struct Finger {
  int id = 0;
  bool down = false;    // went down this frame
  bool held = false;    // touching the screen this frame (its down frame included, its up frame not)
  bool up = false;      // went up this frame; the finger is gone next frame
  bool tap = false;     // went up this frame and counts as a tap (short and nearly still; see InputState)
  bool overUI = false;  // the UI claimed it when it went down; gestures should leave it alone

  glm::vec2 startScreenPosition{0.f};  // where it went down
  glm::vec2 screenPosition{0.f};       // where it is now (where it left, on its up frame)
  glm::vec2 lastScreenPosition{0.f};   // where it was last frame (= start on its down frame)
  float age = 0.f;                     // seconds since it went down
  float downTime = 0.f;                // unscaled clock reading of the frame it went down in
  float maxTravel = 0.f;               // farthest it has been from its start, pixels

  glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace engine
