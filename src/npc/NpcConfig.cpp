/*
 * Picks the configuration anew on each call, so a reference taken before the data manager's record
 * exists stays on the defaults.
 */
#include "npc/NpcConfig.h"

#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/scene/World.h"

namespace {
struct DefaultConfig {
  GameConfig config;
};
}  // namespace

GameConfig& NpcConfig::Get() {
  if (GameConfig* config = DataManager::GameConfig()) return *config;
  return engine::World::Current().statics<DefaultConfig>().config;
}
