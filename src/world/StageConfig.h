#pragma once
// The root component of every stage template: where the player (spawn 0) and the NPCs (1..) start, and, once the
// stage preparation has run, the stage's schedule lists, schedule points, vents, gold container and navigation
// surfaces in hierarchy order. Lives as long as its stage instance. Loading fills `spawnPoints` only; DoInit gathers
// the rest for the mode being played and must have ended before anything is spawned on the stage.
#include <vector>

#include "core/GameTypes.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/routine/Routine.h"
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
  static constexpr float kSettleTime = 0.5f;  // seconds between the navigation rebuild and the gathering
  static constexpr const char* kNoScheduleWarning = "Please add enemy schedule in this level!!!";

  std::vector<engine::Handle<engine::Transform>> spawnPoints;    // authored: 0 is the player's, 1.. the NPCs'
  std::vector<engine::Handle<ScheduleList>> enemySchedules;      // filled by the preparation
  std::vector<engine::Handle<SchedulePoint>> allSchedulePoints;  // filled by the preparation in crazy stages
  std::vector<engine::Handle<InteractPortal>> portals;           // filled by the preparation, ring order
  engine::Handle<GoldContainer> golds;                           // filled by the preparation; may stay empty
  std::vector<engine::Handle<engine::NavMeshSurface>> surface;   // filled by the preparation

  const std::vector<engine::Handle<engine::Transform>>& SpawnPoints() const { return spawnPoints; }
  const std::vector<engine::Handle<ScheduleList>>& EnemySchedules() const { return enemySchedules; }
  const std::vector<engine::Handle<SchedulePoint>>& AllSchedulePoints() const { return allSchedulePoints; }
  // The NPC spawn positions: every spawn point but the player's.
  std::vector<engine::Handle<engine::Transform>> NpcSpawnPoints() const;

  // Gold pieces the container drops (its drop positions); 0 without a container.
  int GoldCount() const;
  // The missions of the stage: the WORK entries of every gathered schedule list, a repeated point each time it is
  // listed. Only a finished work point completes a mission, so WAIT entries are left out: counting them would leave
  // missions the crewmates can never finish.
  int MissionCount() const;
  // The vent at index modulo the number of vents (so the last leads to the first); none without vents.
  InteractPortal* GetNextPortal(int index) const;

  // The stage preparation for a mode (a timed sequence, owned by this component, so it stops with the stage):
  // navigation rebuilt surface by surface, then the schedule lists, vents (numbered), the gold container (armed in
  // gold stages) and, in crazy stages, every schedule point.
  engine::Routine DoInit(GameMode gameMode);

  static void DescribeFields(engine::FieldList<StageConfig>& f);

 private:
  template <class T>
  std::vector<engine::Handle<T>> Gather() const;
};
