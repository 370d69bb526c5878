/*
 * Ties each stage component class to the string that maps and JSON templates use for it, all in
 * the one shared ComponentRegistry. Authored data refers to these strings, so changing one breaks
 * files that still name the old.
 */
#include "world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/GoldContainer.h"
#include "world/InteractChest.h"
#include "world/InteractPortal.h"
#include "world/ScheduleList.h"
#include "world/SchedulePoint.h"
#include "world/SpawnPoint.h"
#include "world/StageConfig.h"

void RegisterWorldComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<StageConfig>("StageConfig");
  registry.Register<ScheduleList>("ScheduleList");
  registry.Register<SchedulePoint>("SchedulePoint");
  registry.Register<InteractPortal>("InteractPortal");
  registry.Register<GoldContainer>("GoldContainer");
  registry.Register<SpawnPoint>("SpawnPoint");
  registry.Register<InteractChest>("InteractChest");
}
