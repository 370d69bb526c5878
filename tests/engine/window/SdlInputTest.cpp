/*
 * Feeds hand-built SDL events to SdlInput and reads the outcome from InputState, with no window
 * needed. Handle turns an event into input and returns whether it was used; the tests look at the
 * result after BeginFrame, which opens the next frame. The mouse and the touches end up in the
 * same list of fingers, the mouse as finger 0 and touches from 1 up, in drawable pixels counted
 * from the bottom left.
 */
#include "engine/window/SdlInput.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::Key;
using engine::SdlInput;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Touch positions are fractions of the window from its top left, unlike the mouse's window points:
// (0.5, 0.25) becomes (0.5 * 800, 0.75 * 600) = (400, 450).
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

const glm::ivec2 kWindow{400, 300};
const glm::ivec2 kDrawable{800, 600};  // a high-density screen: two pixels per window point

TEST(SdlInput, TheMouseIsFingerZeroInBottomLeftPixels) {
  SdlInput sdl;
  InputState input;
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), input, kWindow, kDrawable));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 30;
  move.motion.y = 40;
  EXPECT_TRUE(sdl.Handle(move, input, kWindow, kDrawable));
  // The press and the move fall into one frame, yet the start position stays at the press: (10,
  // 20) gives (20, 560), while the current position is (60, 520).
  input.BeginFrame(0.f);
  ASSERT_NE(input.GetFinger(SdlInput::kMouseFinger), nullptr);
  EXPECT_EQ(input.GetFinger(0)->startScreenPosition, glm::vec2(20, 560));
  EXPECT_EQ(input.GetFinger(0)->screenPosition, glm::vec2(60, 520));
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 30, 40), input, kWindow, kDrawable));
  input.BeginFrame(0.1f);
  // A lifted finger can still be found in the frame that reports it up.
  EXPECT_TRUE(input.GetFinger(0)->up);
  // Moving with no button held and presses SDL made up from touches are not fingers.
  EXPECT_FALSE(sdl.Handle(move, input, kWindow, kDrawable));
  EXPECT_FALSE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), input, kWindow, kDrawable));
}

TEST(SdlInput, TouchesAreFingersWithSmallIdsReusedAfterTheyLift) {
  SdlInput sdl;
  InputState input;
  sdl.Handle(Touch(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), input, kWindow, kDrawable);
  sdl.Handle(Touch(SDL_FINGERDOWN, 9002, 0.1f, 0.9f), input, kWindow, kDrawable);
  input.BeginFrame(0.f);
  ASSERT_NE(input.GetFinger(1), nullptr);
  ASSERT_NE(input.GetFinger(2), nullptr);
  EXPECT_EQ(input.GetFinger(1)->screenPosition, glm::vec2(400, 450));
  EXPECT_EQ(sdl.fingersDown(), 2);
  sdl.Handle(Touch(SDL_FINGERUP, 9001, 0.5f, 0.25f), input, kWindow, kDrawable);
  input.BeginFrame(0.1f);
  // The first BeginFrame reports the lift and the second lets the finger go. Finger 9002 still
  // holds id 2, so 9003 takes the freed id 1.
  input.BeginFrame(0.2f);
  sdl.Handle(Touch(SDL_FINGERDOWN, 9003, 0.7f, 0.5f), input, kWindow, kDrawable);
  input.BeginFrame(0.3f);
  ASSERT_NE(input.GetFinger(1), nullptr);
  EXPECT_EQ(input.GetFinger(1)->screenPosition, glm::vec2(560, 300));
  EXPECT_FALSE(sdl.Handle(Touch(SDL_FINGERMOTION, 777, 0.f, 0.f), input, kWindow, kDrawable));  // never went down
}

TEST(SdlInput, EscapeAndTheBackKeyAreTheBackKeyAndRepeatsAreIgnored) {
  SdlInput sdl;
  InputState input;
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), input, kWindow, kDrawable);
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_v), input, kWindow, kDrawable);
  input.BeginFrame(0.f);
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKeyDown(Key::V));
  // A repeat must not count as a new press: GetKeyDown turns false in the next frame while GetKey
  // stays true for the held key.
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_v, 1), input, kWindow, kDrawable);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetKeyDown(Key::V));
  EXPECT_TRUE(input.GetKey(Key::V));
  EXPECT_EQ(SdlInput::TranslateKey(SDLK_ESCAPE), Key::Escape);
  EXPECT_EQ(SdlInput::TranslateKey(SDLK_SPACE), Key::Space);
  EXPECT_EQ(SdlInput::TranslateKey(SDLK_7), Key::Alpha7);
  EXPECT_EQ(SdlInput::TranslateKey(SDLK_F12), Key::F12);
  // A key without a mapping gives None.
  EXPECT_EQ(SdlInput::TranslateKey(SDLK_CAPSLOCK), Key::None);
}

}  // namespace
