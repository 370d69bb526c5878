#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core (or ES 3.0) context through libepoxy, its renderer, and
// the pump that turns SDL events into the world's input, screen size and pause notices. With
// SDL_VIDEODRIVER=offscreen it runs with no display at all (tests, CI). One per run; created and driven by
// RunWindowed or by tests. The GL context is current on the creating thread for the window's whole life. SDL's video
// subsystem starts with the first window and stays up for the rest of the process.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/window/FrameFences.h"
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
  // Shows the frame drawn since the last call; waits while more than FrameFences::kDefaultInFlight earlier frames are
  // still being drawn, so a loop that outruns the GPU cannot pile frames up.
  void Present();
  // Turns swapping on the display's refresh on or off; true when it is on. Always false where the display has no
  // refresh to wait for (the offscreen driver), so the caller knows to pace frames itself.
  bool SetVSync(bool on);

  // The refresh rate of the display the window is on, Hz; 0 when unknown (the offscreen driver reports none).
  int refreshRate() const;
  // Whether the video driver has a display whose refresh a swap can wait for.
  bool offersVSync() const;
  const FrameFences& fences() const { return *fences_; }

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
  std::unique_ptr<FrameFences> fences_;
  SdlInput input_;
  bool gles_ = false;
  std::string glVersion_;
};

}  // namespace engine
