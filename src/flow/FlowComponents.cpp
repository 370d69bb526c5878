/*
 * Enters the flow's component classes in the engine's registry, each under a string equal to its
 * class name. A new flow component needs a line here before it can be looked up by name.
 */
#include "flow/FlowComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "flow/GameCoreManager.h"
#include "flow/GameLevelManager.h"
#include "flow/GameUIManager.h"
#include "flow/LoadGameContent.h"
#include "flow/PopupMap.h"
#include "flow/UILoadGame.h"

void RegisterFlowComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<GameLevelManager>("GameLevelManager");
  registry.Register<GameCoreManager>("GameCoreManager");
  registry.Register<GameUIManager>("GameUIManager");
  registry.Register<LoadGameContent>("LoadGameContent");
  registry.Register<UILoadGame>("UILoadGame");
  registry.Register<PopupMap>("PopupMap");
}
