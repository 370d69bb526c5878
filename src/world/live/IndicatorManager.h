#pragma once
// The map item's off-screen markers: while the map buff runs, each living NPC that no camera sees gets an arrow at
// the edge of the screen, kept inside the safe area and turned to point from the impostor toward it. One marker per
// NPC slot, in the stage's NPC order; NPCs beyond the authored markers get none. The markers live on a screen-space
// canvas, so their positions and the two anchors bounding them are screen pixels (origin bottom-left).
#include <vector>

#include <glm/vec4.hpp>

#include "characters/PlayerController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "npc/EnemyController.h"

class IndicatorManager : public engine::ComponentT<IndicatorManager> {
 public:
  bool active = false;
  engine::Handle<engine::Transform> anchorPointTop;     // upper-right bound of the marker positions
  engine::Handle<engine::Transform> anchorPointBottom;  // lower-left bound
  std::vector<engine::Handle<engine::Transform>> indicators;
  std::vector<engine::Handle<engine::Image>> imgIndicators;
  std::vector<glm::vec4> colors;
  std::vector<engine::Handle<EnemyController>> enemies;
  engine::Handle<PlayerController> player;

  static IndicatorManager* instance();

  void DoReady(const std::vector<engine::Handle<EnemyController>>& enemyList, PlayerController* thePlayer);
  void Active();
  void ResetAll();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void ShowIndicator(size_t i, bool show);
  void UpdateIndicator(size_t i, EnemyController& npc);
};
