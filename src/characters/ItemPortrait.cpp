/*
 * Builds figures for pictures and aims a camera at them. Mannequin copies just the Model part of
 * the player template under a new root with its own skin and weapon components, while Crewmate is
 * assembled from model and animation names. Pose selects the animation state and Frame fits the
 * camera to the renderers' bounds at that moment, so call Frame after dressing and posing.
 */
#include "characters/ItemPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterSkin.h"
#include "characters/CharacterWeapon.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/util/Log.h"

engine::GameObject* ItemPortrait::Mannequin(engine::World& world, const SkinData* skin, const WeaponData* weapon,
                                            glm::vec3 position) {
  engine::GameObject* templ = engine::TemplateLibrary::Of(world).Find(kPlayerTemplate);
  engine::GameObject* model = templ ? engine::ModelBuilder::FindPart(*templ, "Model") : nullptr;
  const CharacterSkin* dresser = templ ? templ->GetComponent<CharacterSkin>() : nullptr;
  if (!model || !dresser) {
    engine::Log::Error("[ItemPortrait] no player template with a Model and its CharacterSkin");
    return nullptr;
  }
  engine::GameObject& root = world.CreateGameObject("Mannequin");
  // Inactive during assembly, so `mesh` and `materials` are set before the components go live.
  root.SetActive(false);
  root.transform().SetPosition(position);
  engine::GameObject& look = world.Instantiate(*model, &root);
  auto& wearer = root.AddComponent<CharacterSkin>();
  wearer.mesh = &look;
  // The colours belong to the template's own CharacterSkin, not to the copied Model part, so they
  // are carried over by hand.
  wearer.materials = dresser->materials;
  auto& holder = root.AddComponent<CharacterWeapon>();
  holder.mesh = &look;
  root.SetActive(true);
  if (skin) wearer.ApplySkin(*skin);
  if (weapon) holder.ShowWeapon(*weapon);
  return &root;
}

engine::GameObject* ItemPortrait::Crewmate(engine::World& world, glm::vec4 color, glm::vec3 position) {
  engine::GameObject& go = world.CreateGameObject("Crewmate");
  go.SetActive(false);
  go.transform().SetPosition(position);
  go.AddComponent<engine::Animator>();
  auto& view = go.AddComponent<engine::ModelView>();
  view.model = "Crewmate";
  // The secondary colour is the primary at 70% with full opacity: (1, 0.5, 0) gives (0.7, 0.35, 0,
  // 1).
  view.colors = {{"primary", color}, {"secondary", glm::vec4(glm::vec3(color) * 0.7f, 1.f)}};
  go.AddComponent<engine::ClipPlayer>().animations = "Crewmate";
  go.SetActive(true);
  return &go;
}

bool ItemPortrait::Pose(engine::GameObject& character, const std::string& state, float time) {
  engine::ClipPlayer* player = character.GetComponentInChildren<engine::ClipPlayer>();
  // Also false when the character has no clip player.
  return player && player->Play(state, time);
}

void ItemPortrait::Frame(engine::Camera& camera, engine::GameObject& subject, glm::vec3 from, float margin) {
  // Starts as an inverted box, so the first real bounds replace both corners. If nothing
  // contributes, lo.x stays above hi.x and the subject's position is used.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const engine::MeshRenderer* r : subject.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = r->worldBounds();
    if (b.empty) continue;
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.max);
  }
  if (lo.x > hi.x) lo = hi = subject.transform().position();
  const glm::vec3 center = (lo + hi) * 0.5f;
  // Half the box's diagonal, with a floor that keeps the camera at a distance even from a single
  // point.
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.05f);
  // Fits a sphere around the box into the view cone, hence the sine. A field of view of 60 degrees
  // and margin 0.1 leave a half angle of 27 degrees, so radius 1 gives a distance of about 2.2.
  // The margin must stay below 1, or the angle drops to zero.
  const float halfView = glm::radians(camera.fieldOfView) * 0.5f * (1.f - margin);
  const float distance = radius / std::sin(halfView);
  // `from` must not be zero, as it has no direction to normalise.
  const glm::vec3 toward = glm::normalize(from);
  engine::Transform& t = camera.transform();
  t.SetPosition(center - toward * distance);
  t.SetRotation(engine::Transform::LookRotation(toward));
  // The clip planes follow the subject's size: radius 1 at distance 2.2 gives 0.2 and 6.2. The
  // lower limit keeps the near plane positive when the camera is close.
  camera.nearClipPlane = std::max(0.01f, distance - radius * 2.f);
  camera.farClipPlane = distance + radius * 4.f;
}
