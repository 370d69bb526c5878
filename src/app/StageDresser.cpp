/*
 * Listens for game state changes while enabled and acts on Ready alone: it hides the preview, then
 * dresses the current stage of each game core. The handles in dressed_ carry over between Ready
 * events, so one stage is not dressed twice.
 */
#include "app/StageDresser.h"

#include <algorithm>

#include "app/StagePreview.h"
#include "core/GameStateManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "flow/GameCoreManager.h"
#include "world/StageConfig.h"

namespace {
constexpr const char* kStateKey = "StageDresser.OnStateChanged";
}

void StageDresser::OnEnable() {
  GameStateManager::Subscribe(this, kStateKey, [this](GameState current, GameState last, const EventParam& data) {
    OnStateChanged(current, last, data);
  });
}

void StageDresser::OnDisable() { GameStateManager::Unsubscribe(this, kStateKey); }

void StageDresser::OnStateChanged(GameState current, GameState, const EventParam&) {
  if (current != GameState::Ready) return;
  if (engine::GameObject* shown = preview.get()) shown->SetActive(false);
  // Handles whose stage is gone are dropped first, so the list does not grow with every stage
  // played.
  dressed_.erase(std::remove_if(dressed_.begin(), dressed_.end(), [](const auto& stage) { return !stage; }),
                 dressed_.end());
  for (GameCoreManager* core : world().FindComponents<GameCoreManager>()) {
    StageConfig* config = core->currentStageConfig.get();
    if (!config) continue;
    engine::GameObject& stage = config->gameObject();
    // Dressing adds new child objects, so a repeat would stack a second set of boxes and props.
    if (std::find(dressed_.begin(), dressed_.end(), stage.handle()) != dressed_.end()) continue;
    StagePreview::Dress(world(), stage);
    dressed_.push_back(stage.handle());
  }
}
