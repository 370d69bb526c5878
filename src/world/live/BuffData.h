#pragma once
// One timed item effect: runs for `totalTime` seconds of the game clock once its item is used, announcing its start
// (OnBuffActive), each frame's progress (OnBuffUpdate) and its end (OnBuffDeActive), all keyed by the item's click id.
// A plain record; BuffManager holds them and steps them once per frame.
#include "core/EventID.h"

struct BuffData {
  static constexpr float kDefaultTime = 10.f;

  bool active = false;
  float totalTime = kDefaultTime;   // seconds
  EventID eventOn = EventID::None;  // the item click that starts it; its identity in every buff event
  float elapsed = 0.f;              // seconds since it started

  // Starts it, or starts it again from 0 when it runs.
  void Acite();
  // Ends it; a buff that was not running announces its end too.
  void Deactive();
  // One frame: ends it once its time is up, else reports the progress as it stood and then adds `dt`.
  void DoUpdate(float dt);
};
