#pragma once
// Keyboard keys the game and its developer shortcuts read. Escape doubles as the device back key (the phone build
// maps its back gesture onto it). The window translates its key codes to these; anything else is not reported.
#include <cstddef>

namespace engine {

enum class Key {
  None = 0,
  Escape,  // also the device back key
  Space,   // the "Jump" button
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // The zoom keys. Keys are named by the key cap's meaning, not its shifted symbol: on most layouts '+' is Shift and
  // Equals, which arrives as Equals; layouts with a key of its own for '+' send Plus.
  Plus,
  Minus,
  Equals,
  KeypadPlus,
  KeypadMinus,
  Count  // not a key: the number of entries
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

}  // namespace engine
