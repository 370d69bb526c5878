#pragma once
// A hidden window with its OpenGL renderer installed in a fresh world, for tests that look at real pixels. Uses
// SDL's offscreen video driver unless another one is set, so it needs no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"
#include "support/LogCheckedTest.h"

class WindowTest : public LogCheckedTest {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.gles = gles;
    std::string error;
    window = engine::Window::Open(options, &error);
    ASSERT_NE(window, nullptr) << error;
    world = std::make_unique<engine::World>();
    world->system<engine::RenderSystem>().SetBackend(window->renderer());
    window->PublishScreenSize(*world);
  }
  void ReleaseScene() override {
    if (world) world->system<engine::RenderSystem>().SetBackend(nullptr);
    world.reset();
    window.reset();
  }

  // Runs one frame and returns its picture (top row first).
  std::shared_ptr<engine::Texture> Capture() {
    std::shared_ptr<engine::Texture> picture;
    world->system<engine::RenderSystem>().CaptureScreenshot([&](std::shared_ptr<engine::Texture> t) { picture = t; });
    world->Frame(1.f / 60.f);
    window->Present();
    return picture;
  }
  // The colour at a screen point (pixels from the bottom-left, as the engine counts them).
  static glm::vec4 At(const engine::Texture& picture, glm::vec2 screen) {
    int x = static_cast<int>(screen.x), y = picture.height() - 1 - static_cast<int>(screen.y);
    return picture.GetPixel(x, y);
  }

  bool gles = false;
  int width = kWidth;  // a test that needs another screen sets these in its constructor
  int height = kHeight;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
};
