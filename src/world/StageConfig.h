#pragma once
// The root component of every stage template: where the player (spawn 0) and the NPCs (1..) start, and, once the
// stage preparation has run, the stage's schedule lists, schedule points, vents, gold container and navigation
// surfaces in hierarchy order. Lives as long as its stage instance. The preparation itself comes with the gameplay
// flow; loading fills `spawnPoints` only.
#include <vector>

#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "world/GoldContainer.h"
#include "world/InteractPortal.h"
#include "world/ScheduleList.h"
#include "world/SchedulePoint.h"

class StageConfig : public engine::ComponentT<StageConfig> {
 public:
  std::vector<engine::Handle<engine::Transform>> spawnPoints;    // authored: 0 is the player's, 1.. the NPCs'
  std::vector<engine::Handle<ScheduleList>> enemySchedules;      // filled by the preparation
  std::vector<engine::Handle<SchedulePoint>> allSchedulePoints;  // filled by the preparation in crazy stages
  std::vector<engine::Handle<InteractPortal>> portals;           // filled by the preparation, ring order
  engine::Handle<GoldContainer> golds;                           // filled by the preparation; may stay empty
  std::vector<engine::Handle<engine::NavMeshSurface>> surface;   // filled by the preparation

  const std::vector<engine::Handle<engine::Transform>>& SpawnPoints() const { return spawnPoints; }
  const std::vector<engine::Handle<ScheduleList>>& EnemySchedules() const { return enemySchedules; }
  const std::vector<engine::Handle<SchedulePoint>>& AllSchedulePoints() const { return allSchedulePoints; }

  static void DescribeFields(engine::FieldList<StageConfig>& f);
};
