// Proposed additions to tests/engine/window/SdlInputTest.cpp (the wheel, the cursor and the zoom keys).
#include "engine/window/SdlInput.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::Key;
using engine::SdlInput;

// Window points count from the top left and input pixels from the bottom left: (x, y) becomes (2x,
// 2 * (300 - y)).
const glm::ivec2 kPointerWindow{400, 300};
const glm::ivec2 kPointerDrawable{800, 600};  // a high-density screen: two pixels per window point

// The cast cuts a step of 0.5 to 0 in the whole-number field, so only preciseY carries such a fine
// step.
SDL_Event Wheel(float y, int x, int yAt, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  e.wheel.mouseX = x;
  e.wheel.mouseY = yAt;
  return e;
}

// Steps add up until BeginFrame: 1 from the first event and -0.5 from the flipped one give 0.5.
// The wheel event with the touch mouse id is refused, or its 3 would show in the sum. The position
// is that of the last accepted event: (30, 40) becomes (60, 520). No motion event is sent, so the
// wheel alone also moves the pointer.
TEST(SdlInput, TheWheelScrollsWhereTheCursorIsInBottomLeftPixels) {
  SdlInput sdl;
  InputState input;
  EXPECT_TRUE(sdl.Handle(Wheel(1.f, 10, 20), input, kPointerWindow, kPointerDrawable));
  EXPECT_TRUE(sdl.Handle(Wheel(0.5f, 30, 40, SDL_MOUSEWHEEL_FLIPPED), input, kPointerWindow, kPointerDrawable));
  EXPECT_FALSE(
      sdl.Handle(Wheel(3.f, 0, 0, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), input, kPointerWindow, kPointerDrawable));
  input.BeginFrame(0.f);
  EXPECT_FLOAT_EQ(input.scrollDelta(), 0.5f);  // natural scrolling turns the sign round
  EXPECT_EQ(input.scrollPosition(), glm::vec2(60, 520));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(60, 520));
}

TEST(SdlInput, TheCursorHoversWithoutAButtonAndLeavesWithTheWindow) {
  SdlInput sdl;
  InputState input;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 40;
  EXPECT_FALSE(
      sdl.Handle(move, input, kPointerWindow, kPointerDrawable));  // no finger moved: the window may look at it too
  input.BeginFrame(0.f);
  EXPECT_TRUE(input.pointerPresent());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(60, 520));
  EXPECT_TRUE(input.fingers().empty());

  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.x = 100;
  right.button.y = 50;
  // A right press makes no finger, yet it still moves the pointer: (100, 50) becomes (200, 500).
  EXPECT_FALSE(sdl.Handle(right, input, kPointerWindow, kPointerDrawable));
  input.BeginFrame(0.1f);
  EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 500));
  EXPECT_TRUE(input.fingers().empty());

  SDL_Event touchMove = move;
  touchMove.motion.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: no cursor
  touchMove.motion.x = 1;
  // Had this been taken, the pointer would stand at (2, 520); the last check of the test finds it
  // still at (200, 500).
  sdl.Handle(touchMove, input, kPointerWindow, kPointerDrawable);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  EXPECT_FALSE(sdl.Handle(leave, input, kPointerWindow, kPointerDrawable));  // the window still sees its events
  input.BeginFrame(0.2f);
  // Leaving clears the presence but keeps the last position, so a reader must ask pointerPresent()
  // first.
  EXPECT_FALSE(input.pointerPresent());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 500));
}

// The keypad's plus and minus keep keys of their own, apart from the main row's, so code that
// zooms has to look at both. Equals is separate from Plus as well.
TEST(SdlInput, ZoomKeysOfTheMainRowAndTheKeypad) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  for (Case c : {Case{SDLK_PLUS, Key::Plus}, Case{SDLK_MINUS, Key::Minus}, Case{SDLK_EQUALS, Key::Equals},
                 Case{SDLK_KP_PLUS, Key::KeypadPlus}, Case{SDLK_KP_MINUS, Key::KeypadMinus}})
    EXPECT_EQ(SdlInput::TranslateKey(c.sdl), c.key) << c.sdl;
}

}  // namespace
