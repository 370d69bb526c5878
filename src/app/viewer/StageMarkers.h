#pragma once
// Builds the scene objects the stage viewer draws for a stage layout: floor and wall boxes, and a small model for every
// spawn point, schedule point, vent, chest, the gold container and each gold drop marker, each tagged with a
// ViewerMarker. Called by StageViewer at every (re)load, outside the frame's hooks or inside Update alike.
#include "app/viewer/ViewerStageLayout.h"
#include "engine/scene/GameObject.h"

class StageMarkers {
 public:
  // A new object "Stage" below `parent` holding everything; destroy it to take the stage away.
  static engine::GameObject& Build(engine::World& world, const ViewerStageLayout& layout, engine::GameObject* parent);
};
