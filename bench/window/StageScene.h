#pragma once
// A stage-like scene for window benchmarks: a floor, walls, props, `characters` crewmates walking in circles with
// an overhead name and bar, a top-down game camera and a HUD. Built into the given world; Animate moves the crew.
#include <vector>

#include "engine/scene/World.h"

namespace bench {

class StageScene {
 public:
  StageScene(engine::World& world, int characters);
  // Moves the crew along their circles to `time` (seconds) and draws their overhead HUDs and the screen HUD.
  void Animate(float time);

 private:
  engine::World& world_;
  std::vector<engine::GameObject*> crew_;
};

}  // namespace bench
