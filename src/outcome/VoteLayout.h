#pragma once
// The vote popup with its wheel and its ballot, under the UIManager's canvas.
#include <string>

#include "engine/scene/World.h"

class VoteLayout {
 public:
  // Returns "" when built, else one message naming the content file and field that stopped it.
  static std::string Build(engine::World& world, bool headless);
};
