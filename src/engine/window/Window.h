#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context through libepoxy, its renderer, and
// the pump that turns SDL events into the world's input, screen size and pause notices. With
// SDL_VIDEODRIVER=offscreen it runs with no display at all (tests, CI). One per run; created and driven by
// RunWindowed or by tests. The GL context is current on the creating thread for the window's whole life. SDL's video
// subsystem starts with the first window and stays up for the rest of the process.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/window/SdlInput.h"
#include "engine/window/WindowOptions.h"

struct SDL_Window;

namespace engine {

class GlRenderer;
class World;

class Window {
 public:
  // nullptr with a message when SDL, the window or a GL context cannot be had.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Applies every pending SDL event to the world (input, screen size, focus, pause); false once the window was
  // asked to close.
  bool PumpEvents(World& world);
  // Shows the frame drawn since the last call.
  void Present();
  void SetVSync(bool on);

  glm::ivec2 drawableSize() const;  // framebuffer pixels
  glm::ivec2 windowSize() const;    // window points
  bool gles() const { return gles_; }
  const std::string& glVersion() const { return glVersion_; }
  const std::shared_ptr<GlRenderer>& renderer() const { return renderer_; }
  // The drawable size into the world's input (screen size); done by PumpEvents on resize.
  void PublishScreenSize(World& world) const;

 private:
  Window() = default;

  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::shared_ptr<void> context_;
  std::shared_ptr<GlRenderer> renderer_;
  SdlInput input_;
  bool gles_ = false;
  std::string glVersion_;
};

}  // namespace engine
