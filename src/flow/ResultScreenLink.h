#pragma once
// The screen controller's calls into the result and revival screen, found in the current world when made. Until the
// scene has that screen every call does nothing and the screen reads as hidden, so start-up and play run without it.
#include "core/EventParam.h"
#include "core/GameState.h"
#include "ui/UIAnimStatus.h"

struct ResultScreenLink {
  static bool Present();
  static void Show(GameState state, const EventParam& data);
  static void Hide();
  static void Back();
  static UIAnimStatus Status();
};
