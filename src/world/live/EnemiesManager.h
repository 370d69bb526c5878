#pragma once
// Fills a stage with its NPCs and answers for them afterwards. One in the game scene, outliving stages. Crewmates
// (normal stages, one per schedule list) and gold keepers (crazy stages) come from the object pool, one per frame,
// made from the templates in rotation and placed on the NPC spawn positions in rotation; they go back to the pool
// when the stage is cleared. The list keeps the dead too, in spawn order, until ClearAll.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "npc/EnemyController.h"
#include "world/ScheduleList.h"
#include "world/StageConfig.h"

class EnemiesManager : public engine::ComponentT<EnemiesManager> {
 public:
  static constexpr int kCrewmatesReady = 2;    // pooled copies made ready per crewmate template
  static constexpr int kGoldKeepersReady = 1;  // per gold-keeper template
  static constexpr int kRouteMin = 3;          // a gold keeper's route takes 3 to 6 points
  static constexpr int kRouteMax = 6;
  static constexpr float kCleanEffectTime = 1.5f;  // seconds the clean effect shows over a hidden body

  using Npc = engine::Handle<EnemyController>;
  using Spawns = std::vector<engine::Handle<engine::Transform>>;

  bool ignoreSpawnEnemy = false;  // debugging: both population sequences end at once
  std::vector<engine::Handle<engine::GameObject>> crewmateTemplates;
  std::vector<engine::Handle<engine::GameObject>> goldKeeperTemplates;

  static EnemiesManager* instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  const std::vector<Npc>& list() const { return list_; }
  // Every NPC spawned for the stage, the dead included.
  int EnemiesCount() const { return static_cast<int>(list_.size()); }
  int LivingCount() const;
  // The first living NPC with this vote id, in spawn order (templates repeat, so ids may be shared); none when no
  // living NPC carries it.
  EnemyController* FirstLivingWithId(int id) const;
  // The vote ids of the living NPCs, and of the dead, in spawn order.
  std::vector<int> LivingIds() const;
  std::vector<int> DeadIds() const;

  // One crewmate per schedule list, the i-th working the i-th list.
  engine::Routine DoInitNormalMode(Spawns spawnPoints, std::vector<engine::Handle<ScheduleList>> scheduleList);
  // `count` gold keepers, each on a route of 3 to 6 of the stage's schedule points in random order.
  engine::Routine DoInitCrazyMode(Spawns spawnPoints, engine::Handle<StageConfig> stage, int count);

  // Forgets every NPC and returns every copy of every template to the pool.
  void ClearAll();
  // Hides the bodies not yet hidden: all of them without `dead`, else only the one whose object is `dead`.
  void HiddenDeadBody(const engine::GameObject* dead = nullptr);
  // Every living NPC stops where it stands.
  void StopAll();

  static void DescribeFields(engine::FieldList<EnemiesManager>& f);

 private:
  EnemyController* SpawnFrom(const std::vector<engine::Handle<engine::GameObject>>& templates, int i,
                             const Spawns& spawnPoints);

  std::vector<Npc> list_;
};
