#pragma once
// Pictures the vote popup draws itself: a round disc (the wheel's slices are radial fills of it, so the wheel is
// round) and a small crewmate portrait in a participant's colour.
#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

class VotePictures {
 public:
  static constexpr int kDiscSize = 256;
  static constexpr int kPortraitSize = 64;

  // A white disc with a soft edge, filling its square.
  static engine::Sprite Disc();
  // A crewmate seen from the front: body and backpack in `color`, a pale visor, a dark outline.
  static engine::Sprite Portrait(glm::vec4 color, const std::string& name);
};
