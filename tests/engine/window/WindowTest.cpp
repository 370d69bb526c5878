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
  EXPECT_EQ(Input::GetFinger(0)->screenPosition, glm::vec2(10, kHeight - 20));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents(*world));
}

}  // namespace
