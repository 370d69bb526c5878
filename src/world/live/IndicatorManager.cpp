/*
 * Keeps one arrow per NPC slot up to date while the map is in use. DoReady takes the stage's NPCs
 * and player, Active switches the markers on and ResetAll switches them off. In between,
 * LateUpdate goes through the slots and hides the arrow of an NPC that is dead, gone or in view,
 * or else places and turns it. The index ties marker, image, colour and NPC together, so the order
 * of the lists matters.
 */
#include "world/live/IndicatorManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/ManagerInstance.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kMinDirection = 0.00001f;

// Viewport coordinates run from 0 to 1 across the screen, edges included here; z must be positive,
// or a point behind the camera could pass.
bool InViewport(const engine::Camera& camera, glm::vec3 world) {
  const glm::vec3 v = camera.WorldToViewportPoint(world);
  return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

// A point behind the camera projects mirrored; flipped back through the screen's centre it lies on the side the NPC
// is really on.
glm::vec2 ScreenPoint(const engine::Camera& camera, glm::vec3 world) {
  // On a 1920 by 1080 screen the centre is (960, 540), so a point behind the camera that projects
  // to (1200, 540) becomes (720, 540).
  const glm::vec3 p = camera.WorldToScreenPoint(world);
  if (p.z >= 0.f) return {p.x, p.y};
  const glm::vec2 centre(camera.pixelWidth() * 0.5f, camera.pixelHeight() * 0.5f);
  return centre - (glm::vec2(p.x, p.y) - centre);
}
}  // namespace

IndicatorManager* IndicatorManager::instance() { return ManagerInstance<IndicatorManager>::Get(); }

void IndicatorManager::Awake() { ManagerInstance<IndicatorManager>::Publish(*this); }

void IndicatorManager::OnDestroy() { ManagerInstance<IndicatorManager>::Withdraw(*this); }

void IndicatorManager::DoReady(const std::vector<engine::Handle<EnemyController>>& enemyList,
                               PlayerController* thePlayer) {
  // The list is copied, so NPCs added to the caller's list later get no marker until DoReady runs
  // again.
  enemies = enemyList;
  player = thePlayer;
  for (size_t i = 0; i < indicators.size(); ++i) {
    ShowIndicator(i, false);
    if (i < imgIndicators.size() && imgIndicators[i] && i < colors.size()) imgIndicators[i]->color = colors[i];
  }
}

void IndicatorManager::Active() {
  active = true;
  // With 10 markers and 6 NPCs, slots 0 to 5 light up and 6 to 9 stay hidden; the next LateUpdate
  // sorts out which of the six are really needed.
  for (size_t i = 0; i < indicators.size(); ++i) ShowIndicator(i, i < enemies.size());
}

void IndicatorManager::ResetAll() {
  active = false;
  for (size_t i = 0; i < indicators.size(); ++i) ShowIndicator(i, false);
}

// The index is not checked, so callers must keep it below indicators.size(). SetActive is called
// only on a real change, since this runs for the slots each frame.
void IndicatorManager::ShowIndicator(size_t i, bool show) {
  if (engine::Transform* marker = indicators[i].get())
    if (marker->gameObject().activeSelf() != show) marker->gameObject().SetActive(show);
}

void IndicatorManager::LateUpdate() {
  if (!active) return;
  const size_t count = std::min(indicators.size(), enemies.size());
  for (size_t i = 0; i < count; ++i) {
    EnemyController* npc = enemies[i].get();
    if (!npc || npc->isDead)
      ShowIndicator(i, false);
    else
      UpdateIndicator(i, *npc);
  }
}

void IndicatorManager::UpdateIndicator(size_t i, EnemyController& npc) {
  engine::Transform* marker = indicators[i].get();
  const engine::Camera* camera = engine::Camera::main();
  // With any of these missing, the marker keeps its present state.
  if (!marker || !camera || !player || !anchorPointTop || !anchorPointBottom) return;
  const glm::vec3 target = npc.transform().position();
  // The renderer's own visibility counts first; without a renderer, the NPC's position is tested
  // against the main camera.
  const bool seen = npc.rend ? npc.rend->isVisible() : InViewport(*camera, target);
  if (seen) {
    ShowIndicator(i, false);
    return;
  }
  ShowIndicator(i, true);
  const glm::vec2 npcPoint = ScreenPoint(*camera, target);
  const glm::vec3 bottom = anchorPointBottom->position(), top = anchorPointTop->position();
  // Each axis is clamped by itself: within (44, 44) to (1876, 1036), a point at (2500, 600) gives
  // (1876, 600). std::clamp needs the bottom anchor to be no higher or further right than the top
  // one.
  const glm::vec3 at(std::clamp(npcPoint.x, bottom.x, top.x), std::clamp(npcPoint.y, bottom.y, top.y),
                     marker->position().z);
  marker->SetPosition(at);
  // Screen directions rather than raw ground offsets, so the arrow is right whatever way the camera faces.
  const glm::vec2 direction = npcPoint - ScreenPoint(*camera, player->transform().position());
  // The two points practically coincide and give no angle, so the arrow keeps its last rotation.
  if (glm::length(direction) <= kMinDirection) return;
  // A direction straight up, (0, 1), gives 90 degrees, which turns the arrow's +x axis upward.
  marker->SetRotation(glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0.f, 0.f, 1.f)));
}
