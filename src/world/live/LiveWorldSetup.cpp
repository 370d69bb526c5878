#include "world/live/LiveWorldSetup.h"

#include <glm/vec4.hpp>

#include "core/ObjectPool.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"
#include "engine/templates/TemplateLibrary.h"
#include "world/live/BuffManager.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

namespace {

constexpr const char* kCoinPart = "Model";
const glm::vec4 kCoinGold{1.f, 0.78f, 0.16f, 1.f};

std::string TemplateFile(const char* name) { return std::string("templates/") + name + ".json"; }

// The piece's look comes from the coin model, hung under the template once so every pooled copy carries it. The
// model stands on its own floor line; the piece's origin is the middle of its body.
std::string DressGoldPiece(engine::World& world, engine::GameObject& piece) {
  for (engine::Transform* child : piece.transform().children())
    if (child->gameObject().name() == kCoinPart) return "";
  const engine::ModelDefinition* coin = engine::ModelLibrary::Of(world).Find(InteractGold::kModelName);
  if (!coin) return std::string("models/") + InteractGold::kModelName + ".json: missing (the look of the gold piece)";
  engine::GameObject& model = engine::ModelBuilder::Build(world, *coin, &piece, {{"primary", kCoinGold}}, kCoinPart);
  if (engine::GameObject* part = engine::ModelBuilder::FindPart(model, "Coin"))
    model.transform().SetLocalPosition(-part->transform().localPosition());
  return "";
}

}  // namespace

std::string LiveWorldSetup::Build(engine::World& world, bool) {
  engine::TemplateLibrary& templates = engine::TemplateLibrary::Of(world);

  engine::GameObject* buffs = templates.Find(BuffManager::kTemplateName);
  if (!buffs || !buffs->GetComponent<BuffManager>())
    return TemplateFile(BuffManager::kTemplateName) + ": missing, or without its BuffManager (the item buffs)";
  world.Instantiate(*buffs).SetName(BuffManager::kTemplateName);

  world.CreateGameObject("LightManager").AddComponent<LightManager>();

  engine::GameObject* gold = InteractGold::FindTemplate(world);
  if (!gold || !gold->GetComponent<InteractGold>())
    return TemplateFile(InteractGold::kTemplateName) + ": missing, or without its InteractGold (the gold piece)";
  if (std::string problem = DressGoldPiece(world, *gold); !problem.empty()) return problem;
  ObjectPool::CreatePool(gold, InteractGold::kPoolSize);
  return "";
}
