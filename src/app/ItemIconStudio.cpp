#include "app/ItemIconStudio.h"

#include <cstdint>
#include <vector>

#include "characters/ItemPortrait.h"
#include "data/SkinData.h"
#include "data/WeaponData.h"
#include "engine/camera/Camera.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelView.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/Log.h"

namespace {
// Seen from the front, a little from the left and above, as a toy in a shop window.
const glm::vec3 kFrontView{-0.45f, -0.42f, -1.f};
// A button's prop nearly face on: a touch from above and the left gives it depth, and its front reads at a glance.
const glm::vec3 kPropView{0.22f, -0.3f, -1.f};
// A weapon from its side, so its whole length shows.
const glm::vec3 kSideView{-1.f, -0.45f, 0.25f};

// The model of a weapon id: the player's model holds each weapon as an attachment of that name.
std::string WeaponModel(engine::World& world, const std::string& weaponId) {
  engine::GameObject* templ = engine::TemplateLibrary::Of(world).Find(ItemPortrait::kPlayerTemplate);
  engine::GameObject* model = templ ? engine::ModelBuilder::FindPart(*templ, "Model") : nullptr;
  auto* view = model ? model->GetComponent<engine::ModelView>() : nullptr;
  if (view)
    for (const engine::ModelView::Attachment& a : view->attachments)
      if (a.name == weaponId) return a.model;
  return {};
}
}  // namespace

ItemIconStudio::ItemIconStudio(engine::World& world) : world_(world) {
  engine::GameObject& go = world.CreateGameObject("IconCamera");
  camera_ = &go.AddComponent<engine::Camera>();
  camera_->fieldOfView = 30.f;
  camera_->backgroundColor = kBackdrop;
  camera_->SetAspect(1.f);
  engine::SceneLighting& light = world.system<engine::RenderSystem>().lighting();
  light.sunDirection = {0.35f, -1.f, -0.6f};
  light.sunColor = {0.7f, 0.68f, 0.64f};
  light.shadowBlobOpacity = 0.f;  // no floor under the subject, and no shadow blended with the backdrop
}

void ItemIconStudio::Clear() {
  if (engine::GameObject* old = subject_.get()) world_.DestroyImmediate(*old);
  subject_.reset();
}

bool ItemIconStudio::ShowSkin(const SkinData& skin) {
  Clear();
  engine::GameObject* mannequin = ItemPortrait::Mannequin(world_, &skin, nullptr);
  if (!mannequin) return false;
  subject_ = mannequin->handle();
  ItemPortrait::Pose(*mannequin, "Locomotion", 0.f);
  world_.Frame(0.f);  // the pose applied before the framing measures it
  ItemPortrait::Frame(*camera_, *mannequin, kFrontView, 0.12f);
  return true;
}

bool ItemIconStudio::ShowWeapon(const WeaponData& weapon) {
  Clear();
  const std::string id = weapon.weaponId.value_or("");
  const std::string model = WeaponModel(world_, id);
  if (model.empty()) {
    engine::Log::Error("[ItemIconStudio] the player's model holds no weapon '" + id + "'");
    return false;
  }
  // Bare hands have no blade to show: the impostor throwing a punch says it better.
  if (id == "WP_Hands") {
    engine::GameObject* mannequin = ItemPortrait::Mannequin(world_, nullptr, &weapon);
    if (!mannequin) return false;
    subject_ = mannequin->handle();
    ItemPortrait::Pose(*mannequin, "AttackHands", 0.38f);
    world_.Frame(0.f);
    ItemPortrait::Frame(*camera_, *mannequin, {-1.f, -0.35f, -0.55f}, 0.1f);
    return true;
  }
  engine::GameObject* built = engine::ModelBuilder::Build(world_, model, nullptr, {}, id);
  if (!built) return false;
  subject_ = built->handle();
  built->transform().SetEulerAngles({-35.f, 0.f, 0.f});  // tip up, as if raised
  ItemPortrait::Frame(*camera_, *built, kSideView, 0.1f);
  return true;
}

bool ItemIconStudio::ShowProp(const std::string& model) {
  Clear();
  engine::GameObject* built = engine::ModelBuilder::Build(world_, model, nullptr, {}, model);
  if (!built) return false;
  subject_ = built->handle();
  ItemPortrait::Frame(*camera_, *built, kPropView, 0.06f);
  return true;
}

void ItemIconStudio::ClearBackdrop(engine::Texture& picture) {
  if (picture.format() != engine::TextureFormat::Rgba8) return;
  std::vector<std::uint8_t>& px = picture.pixels();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const bool backdrop = px[i] > 250 && px[i + 1] < 5 && px[i + 2] > 250;
    if (backdrop) px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
  }
  picture.MarkChanged();
}
