#include "flow/PopupMap.h"

#include <algorithm>

#include "characters/PlayerController.h"
#include "core/EventDispatcher.h"
#include "core/ManagerInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/GameCoreManager.h"
#include "npc/EnemyController.h"
#include "ui/UserAction.h"
#include "world/InteractPortal.h"
#include "world/StageConfig.h"
#include "world/live/EnemiesManager.h"

PopupMap* PopupMap::instance() { return ManagerInstance<PopupMap>::Get(); }

void PopupMap::Awake() {
  ManagerInstance<PopupMap>::Publish(*this);
  if (!anim) anim = gameObject().GetComponent<UIAnimation>();
}

void PopupMap::Start() {
  if (anim) {
    anim->OnStart().AddListener(this, [this] { EventDispatcherExtension::PostEvent(*this, EventID::OnMapShow); });
    anim->OnHideCompleted().AddListener(this,
                                        [this] { EventDispatcherExtension::PostEvent(*this, EventID::OnMapHide); });
  }
  if (closeButton) closeButton->onClick.AddListener(this, UserAction::Bind([this] { Hide(); }));
}

void PopupMap::OnDestroy() { ManagerInstance<PopupMap>::Withdraw(*this); }

void PopupMap::Show() {
  if (anim) anim->Show({}, {}, false);
}
void PopupMap::Hide() {
  if (anim) anim->Hide();
}
UIAnimStatus PopupMap::Status() const { return anim ? anim->Status() : UIAnimStatus::IsHide; }

std::vector<PopupMap::Spot> PopupMap::GatherSpots(glm::vec3* player) const {
  std::vector<Spot> spots;
  GameCoreManager* core = GameCoreManager::instance();
  if (StageConfig* stage = core ? core->currentStageConfig.get() : nullptr) {
    for (const engine::Handle<engine::Transform>& spawn : stage->SpawnPoints())
      if (spawn) spots.push_back({spawn->position(), glm::vec4(0.f)});  // frames the map, not drawn
    for (const engine::Handle<InteractPortal>& vent : stage->portals)
      if (vent) spots.push_back({vent->transform().position(), ventColor});
  }
  if (EnemiesManager* enemies = EnemiesManager::instance())
    for (const EnemiesManager::Npc& npc : enemies->list())
      if (npc) spots.push_back({npc->transform().position(), npc->isDead ? deadColor : npcColor});
  PlayerController* impostor = core ? core->player.get() : nullptr;
  if (impostor) *player = impostor->transform().position();
  if (impostor) spots.push_back({*player, glm::vec4(0.f)});
  return spots;
}

engine::Image& PopupMap::Marker(size_t index) {
  while (markers_.size() <= index) {
    engine::GameObject& go = world().CreateGameObject("marker", mapArea ? &mapArea->gameObject() : &gameObject());
    engine::RectTransform::Of(go).SetSizeDelta(glm::vec2(markerSize));
    markers_.emplace_back(&go.AddComponent<engine::Image>());
  }
  return *markers_[index];
}

void PopupMap::Place(engine::RectTransform& marker, glm::vec3 position, glm::vec2 min, glm::vec2 max) const {
  const glm::vec2 t = (glm::vec2(position.x, position.z) - min) / (max - min);
  marker.SetAnchors(t, t);
  marker.SetAnchoredPosition(glm::vec2(0.f));
}

void PopupMap::LateUpdate() {
  if (Status() == UIAnimStatus::IsHide || !mapArea) return;
  glm::vec3 player{0.f};
  const std::vector<Spot> spots = GatherSpots(&player);
  glm::vec2 min(0.f), max(0.f);
  if (!spots.empty()) {
    min = max = glm::vec2(spots[0].position.x, spots[0].position.z);
    for (const Spot& spot : spots) {
      min = glm::min(min, glm::vec2(spot.position.x, spot.position.z));
      max = glm::max(max, glm::vec2(spot.position.x, spot.position.z));
    }
  }
  // Square world units, so the stage keeps its shape; the map area is laid out with the stage's usual aspect.
  const glm::vec2 centre = (min + max) * 0.5f;
  const float half = std::max({max.x - min.x, max.y - min.y, kMinExtent}) * 0.5f + kMargin;
  min = centre - glm::vec2(half);
  max = centre + glm::vec2(half);

  size_t used = 0;
  for (const Spot& spot : spots) {
    if (spot.color.a <= 0.f) continue;
    engine::Image& marker = Marker(used++);
    marker.gameObject().SetActive(true);
    marker.color = spot.color;
    Place(engine::RectTransform::Of(marker.gameObject()), spot.position, min, max);
  }
  for (size_t i = used; i < markers_.size(); ++i)
    if (markers_[i]) markers_[i]->gameObject().SetActive(false);
  if (playerMarker) Place(engine::RectTransform::Of(playerMarker->gameObject()), player, min, max);
}
