/*
 * Enters the live-world component types in the engine's shared component registry, each under a
 * text name.
 */
#include "world/live/LiveWorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "world/live/BloodStains.h"
#include "world/live/BodyPose.h"
#include "world/live/BuffManager.h"
#include "world/live/EffectManager.h"
#include "world/live/EfxMoney.h"
#include "world/live/EnemiesManager.h"
#include "world/live/HUDCharacter.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"
#include "world/live/UIButtonBuff.h"
#include "world/live/ViewCone.h"

// Each name is a plain string that matches its class name. Renaming a class therefore does not
// change the name it is registered under, and a new component of this folder needs its own line
// here.
void RegisterLiveWorldComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  registry.Register<InteractGold>("InteractGold");
  registry.Register<BuffManager>("BuffManager");
  registry.Register<LightManager>("LightManager");
  registry.Register<UIButtonBuff>("UIButtonBuff");
  registry.Register<EnemiesManager>("EnemiesManager");
  registry.Register<EfxMoney>("EfxMoney");
  registry.Register<EffectManager>("EffectManager");
  registry.Register<HUDCharacter>("HUDCharacter");
  registry.Register<BloodStains>("BloodStains");
  registry.Register<ViewCone>("ViewCone");
  registry.Register<BodyPose>("BodyPose");
}
