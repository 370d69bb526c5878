#pragma once
// The global game states. The integer values are fixed.
#include <functional>

#include "core/EventParam.h"

enum class GameState : int {
  None = 0,
  LoadMain = 1,
  Idle = 2,
  LoadGame = 3,
  Init = 4,
  Ready = 5,
  Play = 6,
  Pause = 7,
  RebornContinue = 8,
  RebornCheckPoint = 9,
  WaitGameOver = 10,
  WaitReborn = 11,
  GameOver = 12,
  WaitComplete = 13,
  Complete = 14,
  Restart = 15,
  Next = 16,
  Tutorial = 17,
  InShop = 18,
  Chatting = 19,
  Voting = 20,
};

const char* GameStateName(GameState state);

// (new state, previous state, the data attached to the request)
using StateDelegate = std::function<void(GameState current, GameState last, const EventParam& data)>;
