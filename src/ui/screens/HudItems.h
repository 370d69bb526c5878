#pragma once
// Which item buttons the stage screen offers when play starts, by the stage's 0-based index and mode: the items
// arrive one by one over the first stages of normal play, and timed stages offer their two advert rewards.
#include "core/GameTypes.h"

struct HudItems {
  bool clean = false;
  bool light = false;
  bool vent = false;
  bool map = false;
  bool hide = false;
  bool addTime = false;
  bool moneyX3 = false;

  static HudItems OfferedAt(int stageIndex, GameMode mode);
  bool operator==(const HudItems&) const = default;
};
