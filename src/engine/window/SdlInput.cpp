/*
 * Translates one SDL event at a time into queued pointer, finger, scroll and key input. Two pieces
 * of state link events together: touches_ holds the small id given to each SDL finger from its
 * down to its up, and mouseDown_ says whether the left button's finger is down. Mouse events that
 * SDL makes up from touches are dropped, since the finger events already report them.
 */
#include "engine/window/SdlInput.h"

namespace engine {

Key SdlInput::TranslateKey(SDL_Keycode key) {
  // The three range checks need letters, digits and function keys to be consecutive in Key as they
  // are in SDL: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_PLUS:
      return Key::Plus;
    case SDLK_MINUS:
      return Key::Minus;
    case SDLK_EQUALS:
      return Key::Equals;
    case SDLK_KP_PLUS:
      return Key::KeypadPlus;
    case SDLK_KP_MINUS:
      return Key::KeypadMinus;
    default:
      return Key::None;
  }
}

// Looks up a finger's id, giving it one only when create is set. Motion and up events pass false,
// so a finger whose down was not seen yields -1 and is ignored.
int SdlInput::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = touches_.find(finger); it != touches_.end()) return it->second;
  if (!create) return -1;
  // The smallest id from 1 that no touching finger holds, so ids stay small like a phone's.
  int id = 1;
  // With ids 1 and 3 held this picks 2. It ends because n fingers can block at most n ids.
  for (;;) {
    bool taken = false;
    for (const auto& entry : touches_) taken = taken || entry.second == id;
    if (!taken) break;
    ++id;
  }
  touches_[finger] = id;
  return id;
}

bool SdlInput::Handle(const SDL_Event& e, InputState& input, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const glm::vec2 drawable(drawableSize);
  // Window coordinates (top-left origin, in window points) to framebuffer pixels from the bottom-left.
  auto fromWindow = [&](int x, int y) {
    // The max avoids dividing by zero when the window has no size. For an 800x600 window with
    // 1600x1200 pixels the scale is 2, so the point (100, 50) becomes (200, 1100).
    glm::vec2 scale = drawable / glm::max(glm::vec2(windowSize), glm::vec2(1.f));
    return glm::vec2(static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y);
  };
  // SDL gives touch positions as fractions of the window, so its size in points is not needed:
  // (0.25, 0.25) on 1600x1200 pixels becomes (400, 900).
  auto fromTouch = [&](float x, float y) { return glm::vec2(x * drawable.x, (1.f - y) * drawable.y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const glm::vec2 at = fromWindow(e.button.x, e.button.y);
      input.QueuePointerMove(at);
      // Other buttons still move the cursor but do not act as a finger.
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      mouseDown_ = true;
      input.QueueFingerDown(kMouseFinger, at);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      const glm::vec2 at = fromWindow(e.motion.x, e.motion.y);
      input.QueuePointerMove(at);
      if (!mouseDown_) return false;  // hover only: no finger moved
      input.QueueFingerMove(kMouseFinger, at);
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const glm::vec2 at = fromWindow(e.button.x, e.button.y);
      input.QueuePointerMove(at);
      // A release without a recorded press queues no finger up, so ups stay paired with downs.
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
      mouseDown_ = false;
      input.QueueFingerUp(kMouseFinger, at);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // preciseY carries smooth wheels' and touchpads' fractions; "flipped" is the desktop's natural scrolling.
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // A purely horizontal scroll has no vertical notches: nothing is queued, yet the event
      // counts as handled.
      if (notches != 0.f) input.QueueScroll(notches, fromWindow(e.wheel.mouseX, e.wheel.mouseY));
      return true;
    }
    case SDL_WINDOWEVENT:
      // The window's own business too (focus, size): never consumed here.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.QueuePointerLeave();
      return false;
    case SDL_FINGERDOWN:
      input.QueueFingerDown(FingerId(e.tfinger.fingerId, true), fromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) return false;
      input.QueueFingerMove(id, fromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) return false;
      // Frees the id for the next finger; it was read above because the lookup fails after this.
      touches_.erase(e.tfinger.fingerId);
      input.QueueFingerUp(id, fromTouch(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key are swallowed, so holding it queues a single key down.
      if (e.key.repeat) return true;
      Key k = TranslateKey(e.key.keysym.sym);
      if (k == Key::None) return false;
      if (e.type == SDL_KEYDOWN)
        input.QueueKeyDown(k);
      else
        input.QueueKeyUp(k);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
