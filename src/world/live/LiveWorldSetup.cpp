#include "world/live/LiveWorldSetup.h"

#include "core/ObjectPool.h"
#include "engine/templates/TemplateLibrary.h"
#include "world/live/BuffManager.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

namespace {
std::string TemplateFile(const char* name) { return std::string("templates/") + name + ".json"; }
}  // namespace

std::string LiveWorldSetup::Build(engine::World& world, bool) {
  engine::TemplateLibrary& templates = engine::TemplateLibrary::Of(world);

  engine::GameObject* buffs = templates.Find(BuffManager::kTemplateName);
  if (!buffs || !buffs->GetComponent<BuffManager>())
    return TemplateFile(BuffManager::kTemplateName) + ": missing, or without its BuffManager (the item buffs)";
  world.Instantiate(*buffs).SetName(BuffManager::kTemplateName);

  world.CreateGameObject("LightManager").AddComponent<LightManager>();

  // The gold pieces are made ready before the first stage, so a burst of gold costs no copying during play.
  engine::GameObject* gold = InteractGold::FindTemplate(world);
  if (!gold || !gold->GetComponent<InteractGold>())
    return TemplateFile(InteractGold::kTemplateName) + ": missing, or without its InteractGold (the gold piece)";
  ObjectPool::CreatePool(gold, InteractGold::kPoolSize);
  return "";
}
