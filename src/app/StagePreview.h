#pragma once
// What the window shows until the stage flow is built: the first stage placed under "enviroiment", its floors and
// walls made visible, the impostor and the crew at their spawn points, and a game camera framing it all.
#include <string>

#include "engine/scene/World.h"

class StagePreview {
 public:
  // Places the stage template `stageId` (empty: the first stage loaded); false when there is none.
  static bool Build(engine::World& world, const std::string& stageId = {});
};
