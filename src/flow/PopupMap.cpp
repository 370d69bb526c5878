/*
 * Draws a top-down map of the current stage: floor and wall colliders become rectangles, while
 * vents, characters and the player become markers. LateUpdate drives it whenever the popup is not
 * hidden, redrawing the plan only when the stage object changes but placing the markers every
 * frame. DrawPlan also sets the world bounds that ToMap divides by, so it has to run before any
 * marker is placed. Images come from two pools that grow on demand, and the ones left over are
 * switched off rather than destroyed.
 */
#include "flow/PopupMap.h"

#include <algorithm>

#include "characters/PlayerController.h"
#include "core/EventDispatcher.h"
#include "core/ManagerInstance.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/GameCoreManager.h"
#include "npc/EnemyController.h"
#include "ui/UserAction.h"
#include "world/InteractPortal.h"
#include "world/live/EnemiesManager.h"

namespace {
// With a zero size delta the rectangle is exactly the span between its anchors, so a piece is
// given purely in fractions of its parent.
void PlaceRect(engine::RectTransform& rect, glm::vec2 tMin, glm::vec2 tMax) {
  rect.SetAnchors(tMin, tMax);
  rect.SetSizeDelta(glm::vec2(0.f));
  rect.SetAnchoredPosition(glm::vec2(0.f));
}
// Both anchors share one point, so the size delta is the whole size and a marker stays equally
// large whatever the scale of the plan.
void PlacePoint(engine::RectTransform& rect, glm::vec2 t, float size) {
  rect.SetAnchors(t, t);
  rect.SetSizeDelta(glm::vec2(size));
  rect.SetAnchoredPosition(glm::vec2(0.f));
}
}  // namespace

PopupMap* PopupMap::instance() { return ManagerInstance<PopupMap>::Get(); }

void PopupMap::Awake() {
  ManagerInstance<PopupMap>::Publish(*this);
  if (!anim) anim = gameObject().GetComponent<UIAnimation>();
}

void PopupMap::Start() {
  if (anim) {
    // The show event goes out as the animation starts but the hide event only once hiding has
    // completed, so for listeners the map counts as open during both animations.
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

// Returns world footprints on the x/z plane, from direct children of the group that carry a box
// collider. A child at x 10 with scale 2, collider centre 1 and size 4 has its centre at 12 and a
// half width of 4, so it spans 8 to 16.
std::vector<PopupMap::Box> PopupMap::BoxesOf(const StageConfig& stage, const char* group) {
  std::vector<Box> boxes;
  const engine::GameObject* holder = stage.gameObject().FindChild(group);
  if (!holder) return boxes;
  for (const engine::Transform* child : holder->transform().children()) {
    const engine::BoxCollider* box = child->gameObject().GetComponent<engine::BoxCollider>();
    if (!box) continue;
    const glm::vec3 scale = child->lossyScale();
    const glm::vec3 centre = child->position() + box->center * scale;
    // The absolute value keeps min below max when a mirrored child has a negative scale.
    const glm::vec2 half = glm::abs(glm::vec2(box->size.x * scale.x, box->size.z * scale.z)) * 0.5f;
    boxes.push_back({glm::vec2(centre.x, centre.z) - half, glm::vec2(centre.x, centre.z) + half});
  }
  return boxes;
}

// Writes the player's position only when there is a player, so the caller must give it a starting
// value.
std::vector<PopupMap::Spot> PopupMap::GatherSpots(glm::vec3* player) const {
  std::vector<Spot> spots;
  GameCoreManager* core = GameCoreManager::instance();
  if (StageConfig* stage = core ? core->currentStageConfig.get() : nullptr)
    for (const engine::Handle<InteractPortal>& vent : stage->portals)
      if (vent) spots.push_back({vent->transform().position(), ventColor});
  if (EnemiesManager* enemies = EnemiesManager::instance())
    for (const EnemiesManager::Npc& npc : enemies->list())
      if (npc) spots.push_back({npc->transform().position(), npc->isDead ? deadColor : npcColor});
  if (PlayerController* impostor = core ? core->player.get() : nullptr) *player = impostor->transform().position();
  return spots;
}

engine::Image& PopupMap::Piece(std::vector<engine::Handle<engine::Image>>& pool, size_t index,
                               engine::RectTransform* parent, glm::vec2 size) {
  // Also replaces, in its own slot, an image that was destroyed since the last use. The size
  // applies only on creation; a reused image keeps its own until the caller places it.
  while (pool.size() <= index || !pool[index]) {
    engine::GameObject& go = world().CreateGameObject(&pool == &markers_ ? "marker" : "plan",
                                                      parent ? &parent->gameObject() : &gameObject());
    engine::RectTransform::Of(go).SetSizeDelta(size);
    engine::Handle<engine::Image> image(&go.AddComponent<engine::Image>());
    if (pool.size() <= index)
      pool.push_back(image);
    else
      pool[index] = image;
  }
  pool[index]->gameObject().SetActive(true);
  return *pool[index];
}

// Maps min_ to (0, 0) and max_ to (1, 1), with world z running up the map. Positions outside the
// bounds give fractions outside that range.
glm::vec2 PopupMap::ToMap(glm::vec3 position) const {
  return (glm::vec2(position.x, position.z) - min_) / (max_ - min_);
}

// Fits the stage's floors and walls into the map area and lays them out in it.
void PopupMap::DrawPlan(const StageConfig* stage) {
  std::vector<Box> floors, walls;
  if (stage) {
    floors = BoxesOf(*stage, kFloorGroup);
    walls = BoxesOf(*stage, kWallGroup);
  }
  glm::vec2 lo(0.f), hi(0.f);
  bool any = false;
  for (const std::vector<Box>* boxes : {&floors, &walls})
    for (const Box& box : *boxes) {
      // The first box seeds the bounds. Starting from the zero vectors instead would stretch a
      // stage lying between x 50 and 60 back to the origin.
      lo = any ? glm::min(lo, box.min) : box.min;
      hi = any ? glm::max(hi, box.max) : box.max;
      any = true;
    }
  // World units keep the same scale across and down the map area, so the stage keeps its shape.
  const glm::vec2 area = mapArea ? mapArea->sizeDelta() : glm::vec2(1.f);
  const float aspect = area.y > 0.f ? area.x / area.y : 1.f;
  const glm::vec2 centre = (lo + hi) * 0.5f;
  // Takes whichever needs more room, depth or width, with a floor for tiny or empty stages. On a
  // 200 by 100 area the aspect is 2, so a stage 40 wide and 10 deep compares 5 with 20 / 2 = 10
  // and takes 10 plus the margin; the half width is then twice that sum.
  const float halfDown = std::max({(hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect, kMinExtent * 0.5f}) + kMargin;
  const glm::vec2 half(halfDown * aspect, halfDown);
  min_ = centre - half;
  max_ = centre + half;

  size_t used = 0;
  for (const auto& [boxes, color] : {std::pair{&floors, floorColor}, std::pair{&walls, wallColor}})
    for (const Box& box : *boxes) {
      engine::Image& piece = Piece(plan_, used++, stageLayer.get(), glm::vec2(0.f));
      // Set on each redraw, because a pooled image may have been a floor in the last stage and be
      // a wall in this one.
      piece.color = color;
      PlaceRect(engine::RectTransform::Of(piece.gameObject()), ToMap({box.min.x, 0.f, box.min.y}),
                ToMap({box.max.x, 0.f, box.max.y}));
    }
  for (size_t i = used; i < plan_.size(); ++i)
    if (plan_[i]) plan_[i]->gameObject().SetActive(false);
}

void PopupMap::LateUpdate() {
  if (Status() == UIAnimStatus::IsHide) return;
  GameCoreManager* core = GameCoreManager::instance();
  StageConfig* stage = core ? core->currentStageConfig.get() : nullptr;
  // The flag covers a first draw without a stage: both handles are then null and compare equal,
  // yet the bounds still have to be set. Changes inside the same stage object do not trigger a
  // redraw.
  if (!planDrawn_ || drawnStage_.get() != stage) {
    DrawPlan(stage);
    drawnStage_ = engine::Handle<StageConfig>(stage);
    planDrawn_ = true;
  }
  glm::vec3 player{0.f};
  size_t used = 0;
  for (const Spot& spot : GatherSpots(&player)) {
    engine::Image& marker = Piece(markers_, used++, markerLayer.get(), glm::vec2(markerSize));
    marker.color = spot.color;
    PlacePoint(engine::RectTransform::Of(marker.gameObject()), ToMap(spot.position), markerSize);
  }
  // Markers beyond this frame's count would otherwise stay at their last position; Piece switches
  // them on again when needed.
  for (size_t i = used; i < markers_.size(); ++i)
    if (markers_[i]) markers_[i]->gameObject().SetActive(false);
  if (playerMarker) PlacePoint(engine::RectTransform::Of(playerMarker->gameObject()), ToMap(player), markerSize * 1.4f);
}
