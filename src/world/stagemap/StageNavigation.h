#pragma once
// The navigation side of a stage map: the surface the compiler puts on the stage root, and the asset check that every
// spawn and schedule point of a built stage can be walked to from the player's spawn over the navigation mesh.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateNode.h"
#include "world/stagemap/StageMap.h"

class StageNavigation {
 public:
  // Adds the navigation surface component to the compiled stage root.
  static void AddSurface(engine::TemplateNode& root, const StageMap& map);
  // Builds the navigation mesh of an active stage instance made from `map` and appends a problem, at the marker's row
  // and column, for every spawn point and schedule point that no path reaches from spawn 0.
  static void CheckPaths(engine::GameObject& stage, const StageMap& map, const std::string& file,
                         engine::AssetProblems& problems);
};
