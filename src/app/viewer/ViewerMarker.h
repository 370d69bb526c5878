#pragma once
// Tags each object the stage viewer made for a piece of the stage (a floor box, a spawn point, a vent, ...), so the
// viewer, its annotations and tests can find them by kind. Created by StageMarkers; no behaviour.
#include "engine/scene/Component.h"

class ViewerMarker : public engine::ComponentT<ViewerMarker> {
 public:
  enum class Kind { Floor, Wall, PlayerSpawn, NpcSpawn, WorkPoint, WaitPoint, Vent, Chest, GoldContainer, GoldDrop };

  Kind kind = Kind::Floor;
  int index = 0;  // its place in the layout's list of that kind (the spawn number for spawns)
};
