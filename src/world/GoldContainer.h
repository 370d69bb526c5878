#pragma once
// The stage's gold dropper for gold stages: one gold piece per spawn position, `spawnInterval` seconds apart (game
// clock), while armed by the stage preparation. Authored with its drop positions (SpawnPoint markers below it); the
// dropping itself comes with the gameplay flow.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class GoldContainer : public engine::ComponentT<GoldContainer> {
 public:
  float spawnInterval = 2.f;                                   // seconds between two drops
  std::vector<engine::Handle<engine::Transform>> spawnPoints;  // drop positions, used in order
  float elapsed = 0.f;                                         // seconds since the last drop
  bool isActive = false;                                       // drops happen only while armed
  int spawnCount = 0;                                          // drops made so far

  int count() const { return static_cast<int>(spawnPoints.size()); }

  static void DescribeFields(engine::FieldList<GoldContainer>& f);
};
