/*
 * Turns mouse wheel steps and the plus and minus keys into zoom notches. The watch callback passes
 * each event to Add, which converts the point to drawable pixels and sums the notches under a
 * lock, and Take hands over the sum and clears it. Callback and object are registered in the
 * constructor and removed in the destructor.
 */
#include "app/viewer/WindowZoomInput.h"

#if CREWFALL_HAS_WINDOW
#include <SDL.h>

#include "engine/window/Window.h"

namespace {

// SDL calls this for every event as it is queued, on the thread that pumps events.
int Watch(void* userdata, SDL_Event* event) {
  auto* self = static_cast<WindowZoomInput*>(userdata);
  if (event->type == SDL_MOUSEWHEEL) {
    float steps = event->wheel.preciseY;
    if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    if (steps != 0.f)
      self->Add(steps, {static_cast<float>(event->wheel.mouseX), static_cast<float>(event->wheel.mouseY)}, false);
  } else if (event->type == SDL_KEYDOWN) {
    switch (event->key.keysym.sym) {
      case SDLK_PLUS:
      case SDLK_EQUALS:  // '+' without shift on most layouts
      case SDLK_KP_PLUS: self->Add(1.f, glm::vec2(0.f), true); break;
      case SDLK_MINUS:
      case SDLK_KP_MINUS: self->Add(-1.f, glm::vec2(0.f), true); break;
      default: break;
    }
  }
  // SDL ignores what an event watch returns, so the event stays queued for other readers.
  return 1;
}

}  // namespace

WindowZoomInput::WindowZoomInput(engine::Window& window) : window_(window) { SDL_AddEventWatch(&Watch, this); }

WindowZoomInput::~WindowZoomInput() { SDL_DelEventWatch(&Watch, this); }

void WindowZoomInput::Add(float notches, glm::vec2 windowPoint, bool centred) {
  const glm::vec2 drawable(window_.drawableSize());
  // At least 1, so that a window reporting zero size cannot cause a division by zero below.
  const glm::vec2 points = glm::max(glm::vec2(window_.windowSize()), glm::vec2(1.f));
  glm::vec2 at = drawable * 0.5f;
  if (!centred) {
    const glm::vec2 scaled = windowPoint * drawable / points;
    // In an 800x600 window with a 1600x1200 drawable, (200, 100) scales to (400, 200) and flips to
    // (400, 1000).
    at = {scaled.x, drawable.y - scaled.y};
  }
  std::lock_guard<std::mutex> guard(lock_);
  notches_ += notches;
  at_ = at;
  pending_ = true;
}

bool WindowZoomInput::Take(float& notches, glm::vec2& screen) {
  std::lock_guard<std::mutex> guard(lock_);
  // A separate flag, because +1 and -1 sum to zero notches yet still count as input.
  if (!pending_) return false;
  notches = notches_;
  screen = at_;
  notches_ = 0.f;
  pending_ = false;
  return true;
}

#endif  // CREWFALL_HAS_WINDOW
