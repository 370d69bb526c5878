/*
 * Lays out a row of pooled items and recolours it from the player's wins. LoadMain builds the row
 * through Spawn, which ends in Refresh; Idle, Init and a language change call Refresh alone, and
 * it does nothing until user data and configuration exist.
 */
#include "outcome/UIStageProcess.h"

#include <string>

#include "core/GameStateManager.h"
#include "core/ObjectPool.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "engine/ui/RectTransform.h"
#include "ui/LocalizedManager.h"

void UIStageProcess::Awake() {
  GameStateManager::Subscribe(this, "UIStageProcess", [this](GameState current, GameState, const EventParam&) {
    if (current == GameState::LoadMain) Spawn();
    if (current == GameState::Idle || current == GameState::Init) Refresh();
    if (showOnlyWhenIdle && container) container->SetActive(current == GameState::Idle);
  });
  LocalizedManager::onSetLocalized().Subscribe(this, "UIStageProcess", [this] { Refresh(); });
}

void UIStageProcess::Start() {
  if (itemTemplate) ObjectPool::CreatePool(itemTemplate.get(), 10);
}

void UIStageProcess::Spawn() {
  if (!itemTemplate) return;
  for (engine::Handle<ProcessItem>& item : processItems)
    if (item) ObjectPool::Recycle(item.get());
  processItems.clear();
  const float width = 96.f;
  for (int i = 0; i < totalProcess; ++i) {
    ProcessItem* item = ObjectPool::Spawn(itemTemplate.get(), container.get());
    if (!item) continue;
    engine::RectTransform& rect = engine::RectTransform::Of(item->gameObject());
    // Centres the row: of ten items the first sits at -4.5 * 96 = -432 and the last at 432.
    rect.SetAnchoredPosition({(static_cast<float>(i) - (totalProcess - 1) * 0.5f) * width, 0.f});
    processItems.emplace_back(item);
  }
  Refresh();
}

engine::Sprite UIStageProcess::GiftOf(int i, int rewardCount, int goldSequence, int crazySequence) const {
  const int place = totalProcess > 0 ? i % totalProcess + 1 : 0;
  // The order decides when gifts meet on one item: money, then outfit, then crazy. With
  // rewardCount 5, i = 4 gives 4 % 5 + 1 = 5, an outfit.
  if (goldSequence == place) return imgMoney;
  if (rewardCount > 0 && rewardCount == i % rewardCount + 1) return imgOutfit;
  if (crazySequence == place) return imgCrazy;
  return {};
}

void UIStageProcess::Refresh() {
  ::UserData* user = DataManager::UserData();
  ::GameConfig* config = DataManager::GameConfig();
  if (!user || !config) return;
  const int wins = user->totalWin;
  // At 23 wins first is 21 and current is 3: items 0 to 2 are passed and item 3 is stage 24.
  const int first = (wins / 10) * 10 + 1;
  const int current = wins % 10;
  for (int i = 0; i < static_cast<int>(processItems.size()); ++i) {
    ProcessItem* item = processItems[static_cast<std::size_t>(i)].get();
    if (!item) continue;
    engine::Sprite gift = GiftOf(i, config->rewardCount, config->stageGoldSequecy(), config->stageCrazySequecy());
    const bool special = static_cast<bool>(gift) || !gift.name.empty();
    const std::string label = i == 0 || special ? std::to_string(first + i) : "";
    const glm::vec4 color = i < current ? colorPassed : i == current ? colorCurrent : colorNext;
    // A passed item loses its gift picture but keeps its label and special flag.
    item->FillData(label, color, special, i < current ? engine::Sprite{} : gift);
  }
}
