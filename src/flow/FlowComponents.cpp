#include "flow/FlowComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "flow/GameLevelManager.h"

void RegisterFlowComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<GameLevelManager>("GameLevelManager");
}
