#include "outcome/OutcomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "outcome/GameStatisticsManager.h"

void RegisterOutcomeComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<GameStatisticsManager>("GameStatisticsManager");
}
