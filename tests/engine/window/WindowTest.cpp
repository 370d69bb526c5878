/*
 * Drives a real window through the fixture: SDL events go in by PumpEvents and are read back from
 * Input after a frame, and a drawing loop checks how Present limits the frames waiting on the GPU.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include "WindowTestFixture.h"

namespace {

using engine::Input;
using engine::Key;

TEST_F(WindowTest, PumpedEventsReachTheWorldsInputAndScreenSize) {
  EXPECT_EQ(Input::screenWidth(), kWidth);
  EXPECT_EQ(Input::screenHeight(), kHeight);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;
  SDL_PushEvent(&down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  ASSERT_TRUE(window->PumpEvents(*world));
  world->Frame(1.f / 60.f);
  ASSERT_NE(Input::GetFinger(0), nullptr);
  // SDL counts y from the top and the engine from the bottom, so 20 becomes 240 - 20 = 220.
  EXPECT_EQ(Input::GetFinger(0)->screenPosition, glm::vec2(10, kHeight - 20));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents(*world));
}

// Without vsync (the offscreen driver has none) nothing else stops the loop from queueing frames faster than the
// GPU draws them; each queued frame holds its streamed vertex buffers.
TEST_F(WindowTest, PresentKeepsAtMostTwoFramesInFlight) {
  EXPECT_FALSE(window->offersVSync());
  EXPECT_FALSE(window->SetVSync(true));
  auto& canvas = world->system<engine::RenderSystem>().canvas();
  for (int i = 0; i < 40; ++i) {
    // Twenty columns by ten rows at a pitch of 16 by 24 cover the whole 320 by 240 window.
    for (int q = 0; q < 200; ++q) canvas.DrawQuad({float(q % 20) * 16.f, float(q / 20) * 24.f, 15, 23}, {1, 0, 0, 1});
    world->Frame(1.f / 60.f);
    window->Present();
    ASSERT_LE(window->fences().pending(), window->fences().maxInFlight()) << "frame " << i;
  }
  EXPECT_EQ(window->fences().pending(), window->fences().maxInFlight());
  // The first presents only fill the queue and each later one waits once: with a limit of two, 40
  // frames give 38 waits.
  EXPECT_EQ(window->fences().waits(), 40 - static_cast<long>(window->fences().maxInFlight()));
}

}  // namespace
