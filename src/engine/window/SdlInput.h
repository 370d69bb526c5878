#pragma once
// Turns SDL's device events into the engine's input queue: the left mouse button is a finger (id 0), touches are
// fingers (ids from 1, reused after they lift), Escape and the Android back key are Key::Escape. The mouse is also the
// cursor (moved with or without a button held, gone when it leaves the window) and its wheel scrolls where the cursor
// is. Positions become framebuffer pixels with the origin at the bottom-left. Owned by the Window; called from its
// event pump.
#include <unordered_map>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/InputState.h"
#include "engine/input/Key.h"

namespace engine {

class SdlInput {
 public:
  static constexpr int kMouseFinger = 0;

  // Queues what the event means for input. True when the event was a finger, key or wheel event and nothing else
  // needs to look at it; false for everything else, including a mouse move that only moved the cursor and the
  // window events that the pointer follows (the window still handles those).
  bool Handle(const SDL_Event& event, InputState& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  static Key TranslateKey(SDL_Keycode key);
  int fingersDown() const { return static_cast<int>(touches_.size()) + (mouseDown_ ? 1 : 0); }

 private:
  int FingerId(SDL_FingerID finger, bool create);

  std::unordered_map<SDL_FingerID, int> touches_;
  bool mouseDown_ = false;
};

}  // namespace engine
