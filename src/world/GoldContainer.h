#pragma once
// The stage's gold dropper for gold stages: one gold piece per spawn position, `spawnInterval` seconds apart (game
// clock, counted only in Play), once the stage preparation arms it. Authored with its drop positions (SpawnPoint
// markers below it). It only asks for gold (OnGoldSpawn); the stage controller makes the pieces.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class GoldContainer : public engine::ComponentT<GoldContainer> {
 public:
  static constexpr const char* kNoSpawnPoints = " -> spawnPoints is null or empty!!";

  float spawnInterval = 2.f;                                   // seconds between two drops
  std::vector<engine::Handle<engine::Transform>> spawnPoints;  // drop positions, used in order
  float elapsed = 0.f;                                         // seconds since the last drop
  bool isActive = false;                                       // drops happen only while armed
  int spawnCount = 0;                                          // drops made so far

  int count() const { return static_cast<int>(spawnPoints.size()); }

  // Arms the dropper: the first piece falls one interval later.
  void DoActive();
  // Authoring aid: the drop positions become the SpawnPoint markers below this object, in hierarchy order.
  void Config();

  void OnEnable() override;
  void LateUpdate() override;

  static void DescribeFields(engine::FieldList<GoldContainer>& f);

 private:
  glm::vec3 DropPosition(int index) const;
};
