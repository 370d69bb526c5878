/*
 * Opens an SDL window with a GL context, feeds SDL's events to the world and shows finished
 * frames. Open starts video once per process, tries the asked-for kind of context and then the
 * other, and only then builds the renderer and the fences, which need a current context.
 * PumpEvents offers an event to the input layer first and handles quit, resize, focus and pause
 * itself. Present swaps and then tells the fences. The destructor takes these parts down in the
 * opposite order.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/SoftwareRasterThreads.h"

namespace engine {

void Window::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }

namespace {

// SDL video and the GL library start with the first window and stay until the process ends: unloading the GL driver
// between windows (tests open many) costs start-up time and loses allocations inside the driver.
bool StartVideo() {
  // Set only after both steps below have worked, so a failed start leaves it false and the next
  // Open tries again.
  static bool started = false;
  if (started) return true;
  // Has to run before SDL_GL_LoadLibrary, because the driver reads its thread count from the
  // environment as it starts.
  ConfigureSoftwareRasterThreads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    // Undoes the successful init, so that a later attempt starts from the same state as the first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  started = true;
  return true;
}

// SDL reads these attributes when the window and context are created, so this must run before
// SDL_CreateWindow. The reset clears what the attempt before left behind.
void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

// On failure the half-built Window is destroyed on return, so its destructor must cope with a
// missing window, context, renderer or fences.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // SDL would turn touches into mouse presses as well; this layer maps both itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!StartVideo()) return fail("[Window] SDL video did not start");
  std::unique_ptr<Window> w(new Window());

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Desktop first unless ES was asked for; the other kind is the fallback.
  for (bool gles : {options.gles, !options.gles}) {
    RequestContext(gles);
    // The window is made anew for each kind of context, since the requested attributes apply to
    // the window as well.
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), 0, 0, options.drawWidth(), options.drawHeight(), flags));
    if (!w->window_) continue;
    SDL_GLContext ctx = SDL_GL_CreateContext(w->window_.get());
    if (!ctx) {
      w->window_.reset();
      continue;
    }
    // SDL's context is an opaque pointer, so the shared_ptr carries the call that deletes it.
    w->context_ = std::shared_ptr<void>(ctx, [](void* c) { SDL_GL_DeleteContext(c); });
    w->gles_ = gles;
    break;
  }
  if (!w->context_) return fail("[Window] no OpenGL 3.3 or OpenGL ES 3.0 context");
  SDL_GL_MakeCurrent(w->window_.get(), w->context_.get());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  w->glVersion_ = version ? version : "?";
  SDL_GL_SetSwapInterval(0);

  // Needs the context made current above, as does FrameFences below.
  w->renderer_ = std::make_shared<GlRenderer>();
  std::string why;
  if (!w->renderer_->Init(w->gles_, &why)) {
    if (error) *error = "[Window] renderer: " + why;
    return nullptr;
  }
  w->renderer_->SetFramebufferSize(w->drawableSize());
  w->fences_ = std::make_unique<FrameFences>();
  return w;
}

// Member order alone would not make the context current first, so the parts are released by hand
// here.
Window::~Window() {
  // GL objects go while their context is still current; then the context and the window.
  if (window_ && context_) SDL_GL_MakeCurrent(window_.get(), context_.get());
  fences_.reset();
  renderer_.reset();
  context_.reset();
  window_.reset();
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {w, h};
}

void Window::PublishScreenSize(World& world) const {
  glm::ivec2 size = drawableSize();
  world.system<Input>().state().SetScreenSize(size.x, size.y);
  renderer_->SetFramebufferSize(size);
}

bool Window::PumpEvents(World& world) {
  InputState& input = world.system<Input>().state();
  const glm::ivec2 windowPoints = windowSize(), drawable = drawableSize();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Input sees an event first; true means it was used up and the switch below is skipped.
    if (input_.Handle(e, input, windowPoints, drawable)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) PublishScreenSize(world);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.QueueReleaseAll();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // Held keys and touches are let go before the pause, because their release events may not
        // arrive while in the background.
        input.QueueReleaseAll();
        world.ApplicationPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        world.ApplicationPause(false);
        break;
      case SDL_APP_TERMINATING:
        open = false;
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_.get());
  // Comes after the swap, so the fence covers the whole frame just handed to the driver.
  fences_->FrameSubmitted();
}

bool Window::SetVSync(bool on) {
  if (!on || !offersVSync()) {
    SDL_GL_SetSwapInterval(0);
    return false;
  }
  // Adaptive vsync first where the driver has it.
  if (SDL_GL_SetSwapInterval(-1) == 0) return true;
  // An interval of 1 is plain vsync. SDL returns 0 on success, so a driver that refuses both
  // intervals gives false.
  return SDL_GL_SetSwapInterval(1) == 0;
}

int Window::refreshRate() const {
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  SDL_DisplayMode mode;
  // A negative index means SDL could not tell the display; that and a failed mode query both count
  // as unknown.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool Window::offersVSync() const {
  // An offscreen surface accepts a swap interval and ignores it.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen" && refreshRate() > 0;
}

}  // namespace engine
