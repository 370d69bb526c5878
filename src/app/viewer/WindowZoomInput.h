#pragma once
// Zoom input that the engine's input service does not carry: mouse wheel notches (with the pointer's position) and
// the '+' / '-' keys (main row and keypad), caught from the window's event stream while this object lives. Made by
// RunStageViewer in window builds only and handed to the viewer, which takes what arrived once per frame (Update).
// Must be released before the window closes (the viewer drops it when the world quits).
#include <mutex>

#include <glm/glm.hpp>

namespace engine {
class Window;
}

class WindowZoomInput {
 public:
  explicit WindowZoomInput(engine::Window& window);
  ~WindowZoomInput();
  WindowZoomInput(const WindowZoomInput&) = delete;
  WindowZoomInput& operator=(const WindowZoomInput&) = delete;

  // What arrived since the last call: notches (positive zooms in) and where the last one happened (screen pixels,
  // bottom-left origin; the screen's centre for keys). False when nothing did.
  bool Take(float& notches, glm::vec2& screen);

  // Used by the event watch: one wheel step or key press, at a point in window coordinates (top-left origin), or at
  // the centre of the screen when `centred`.
  void Add(float notches, glm::vec2 windowPoint, bool centred);

 private:
  engine::Window& window_;
  std::mutex lock_;
  float notches_ = 0.f;
  glm::vec2 at_{0.f};
  bool pending_ = false;
};
