#pragma once
// The picture the vote popup draws itself: a small crewmate portrait in a participant's colour.
#include <glm/glm.hpp>

#include "engine/render/Sprite.h"

class VotePictures {
 public:
  static constexpr int kPortraitSize = 64;

  // A crewmate seen from the front: body and backpack in `color`, a pale visor, a dark outline.
  static engine::Sprite Portrait(glm::vec4 color, const std::string& name);
};
