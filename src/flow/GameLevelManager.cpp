#include "flow/GameLevelManager.h"

#include "core/ManagerInstance.h"
#include "data/json/ContentError.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/util/Log.h"
#include "npc/NpcDifficulty.h"

void GameLevelManager::Awake() {
  ManagerInstance<GameLevelManager>::Publish(*this);
  if (!curveFile.empty()) {
    try {
      difficult = DifficultyCurve::ReadFile(engine::AssetsFolder::File(curveFile), curveFile);
    } catch (const ContentError& e) {
      engine::Log::Error(std::string("[GameLevelManager] ") + e.what());
    }
  }
  // The NPCs sit below the stage flow, so they read the curve through their own seam.
  NpcDifficulty::SetCurve([](float t) {
    const GameLevelManager* manager = instance();
    return manager ? manager->difficult.Evaluate(t) : t;
  });
}

void GameLevelManager::OnDestroy() { ManagerInstance<GameLevelManager>::Withdraw(*this); }

GameLevelManager* GameLevelManager::instance() { return ManagerInstance<GameLevelManager>::Get(); }

float GameLevelManager::GetDiff(float min, float max, float process) {
  // One reading for everyone: the seam falls back to the identity curve while no manager is published.
  return NpcDifficulty::GetDiff(min, max, process);
}
