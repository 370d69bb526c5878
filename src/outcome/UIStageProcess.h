#pragma once
// The main screen's view of the current block of ten stages: one ProcessItem per stage (pooled), numbered from the
// block's first stage, the stages won in green, the one to play in yellow, and the gifts ahead: gold stages, free
// outfits (every rewardCount-th win) and crazy stages. Built when the main content loads, refreshed on the main
// screen and at every stage start. Main thread.
#include <vector>

#include <glm/glm.hpp>

#include "core/GameState.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "outcome/ProcessItem.h"

class UIStageProcess : public engine::ComponentT<UIStageProcess> {
 public:
  engine::Handle<ProcessItem> itemTemplate;
  int totalProcess = 10;
  engine::Handle<engine::GameObject> container;
  glm::vec4 colorPassed{0.f, 1.f, 0.f, 1.f};
  glm::vec4 colorCurrent{1.f, 0.92156863f, 0.015686275f, 1.f};
  glm::vec4 colorNext{1.f, 1.f, 1.f, 1.f};
  engine::Sprite imgMoney;
  engine::Sprite imgOutfit;
  engine::Sprite imgCrazy;
  std::vector<engine::Handle<ProcessItem>> processItems;
  // Set when the bar is not part of the main screen: it then shows itself on the main screen's state only.
  bool showOnlyWhenIdle = false;

  // The gift of item i (none: an empty sprite without a name).
  engine::Sprite GiftOf(int i, int rewardCount, int goldSequence, int crazySequence) const;
  void Spawn();
  void Refresh();

  void Awake() override;
  void Start() override;
};
