#include "flow/FlowComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "flow/GameCoreManager.h"
#include "flow/GameLevelManager.h"

void RegisterFlowComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<GameLevelManager>("GameLevelManager");
  registry.Register<GameCoreManager>("GameCoreManager");
}
