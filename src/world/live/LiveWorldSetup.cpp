/*
 * Fills a world with the managers of the live stage: the buffs, the lights, the indicator layout,
 * the gold pool, the effects and the blood stains. Templates are looked up by name and checked
 * before use. The first one that is missing ends the build with a message, and whatever was
 * created before it stays in the world.
 */
#include "world/live/LiveWorldSetup.h"

#include "core/ObjectPool.h"
#include "engine/templates/TemplateLibrary.h"
#include "world/live/BloodStains.h"
#include "world/live/BuffManager.h"
#include "world/live/EffectManager.h"
#include "world/live/IndicatorLayout.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

namespace {
// "GoldPiece" becomes "templates/GoldPiece.json", so a message points at the file to mend.
std::string TemplateFile(const char* name) { return std::string("templates/") + name + ".json"; }

// The effect manager with its three templates; its pools are made as it is created.
std::string BuildEffects(engine::World& world, engine::TemplateLibrary& templates) {
  engine::GameObject* clean = templates.Find(EffectManager::kCleanTemplateName);
  engine::GameObject* vent = templates.Find(EffectManager::kVentTemplateName);
  engine::GameObject* money = templates.Find(EffectManager::kMoneyTemplateName);
  if (!clean) return TemplateFile(EffectManager::kCleanTemplateName) + ": missing (the clean effect)";
  if (!vent) return TemplateFile(EffectManager::kVentTemplateName) + ": missing (the vent effect)";
  // The manager keeps the EfxMoney component and not its object, so a template without that
  // component is as useless as none.
  if (!money || !money->GetComponent<EfxMoney>())
    return TemplateFile(EffectManager::kMoneyTemplateName) + ": missing, or without its EfxMoney (the money effect)";
  engine::GameObject& effects = world.CreateGameObject("EffectManager");
  // The object stays inactive until its three templates are assigned, because the manager makes
  // its pools from them as it wakes.
  effects.SetActive(false);
  EffectManager& manager = effects.AddComponent<EffectManager>();
  manager.cleanPortalEfxTemplate = clean;
  manager.ventPortalEfxTemplate = vent;
  manager.moneyEfxTemplate = money->GetComponent<EfxMoney>();
  effects.SetActive(true);

  engine::GameObject* stain = templates.Find(BloodStains::kTemplateName);
  if (!stain) return TemplateFile(BloodStains::kTemplateName) + ": missing (the blood under a body)";
  world.CreateGameObject("BloodStains").AddComponent<BloodStains>().stainTemplate = stain;
  return "";
}
}  // namespace

// The second argument, `headless`, is ignored: the same objects are built with or without a
// display.
std::string LiveWorldSetup::Build(engine::World& world, bool) {
  engine::TemplateLibrary& templates = engine::TemplateLibrary::Of(world);

  engine::GameObject* buffs = templates.Find(BuffManager::kTemplateName);
  if (!buffs || !buffs->GetComponent<BuffManager>())
    return TemplateFile(BuffManager::kTemplateName) + ": missing, or without its BuffManager (the item buffs)";
  // The copy takes the template's own name, so it can be found under that name in the scene.
  world.Instantiate(*buffs).SetName(BuffManager::kTemplateName);

  world.CreateGameObject("LightManager").AddComponent<LightManager>();
  IndicatorLayout::Build(world);

  // The gold pieces are made ready before the first stage, so a burst of gold costs no copying during play.
  engine::GameObject* gold = InteractGold::FindTemplate(world);
  if (!gold || !gold->GetComponent<InteractGold>())
    return TemplateFile(InteractGold::kTemplateName) + ": missing, or without its InteractGold (the gold piece)";
  ObjectPool::CreatePool(gold, InteractGold::kPoolSize);
  return BuildEffects(world, templates);
}
