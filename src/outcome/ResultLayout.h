#pragma once
// The result and revival screen, the coin balance, the skin and weapon shops and the reward popup.
#include <string>

#include "engine/scene/World.h"

class ResultLayout {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
