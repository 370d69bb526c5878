#pragma once
// What the window shows behind the menu until a stage is prepared: the first stage placed under "enviroiment", its
// floors and walls made visible, the impostor and the crew at their spawn points, and a camera framing it all. Its
// StageDresser then puts it away and makes each stage prepared for play visible the same way.
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/World.h"

class StagePreview {
 public:
  // Places the stage template `stageId` (empty: the first stage loaded); false when there is none.
  static bool Build(engine::World& world, const std::string& stageId = {});
  // Gives the stage's solid box colliders boxes to look at and furnishes it (StageProps); the floor's extent goes to
  // the optional outputs.
  static void Dress(engine::World& world, engine::GameObject& stage, glm::vec3* floorLow = nullptr,
                    glm::vec3* floorHigh = nullptr);
};
