/*
 * Ties each NPC component type to the string under which the registry knows it.
 */
#include "npc/NpcComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "npc/AttackTrigger.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "npc/InteractRadaEnemy.h"
#include "npc/InteractRadaFlee.h"
#include "npc/InteractRadaPlayer.h"

void RegisterNpcComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  // Templates refer to components by these strings, so changing one here means changing the
  // templates that use it as well.
  registry.Register<AttackTrigger>("AttackTrigger");
  registry.Register<CrewmateController>("CrewmateController");
  registry.Register<GoldKeeperController>("GoldKeeperController");
  registry.Register<InteractRadaEnemy>("InteractRadaEnemy");
  registry.Register<InteractRadaPlayer>("InteractRadaPlayer");
  registry.Register<InteractRadaFlee>("InteractRadaFlee");
}
