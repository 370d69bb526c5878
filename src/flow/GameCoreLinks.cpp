/*
 * Forwards the stage controller's calls to the managers that do the work. The calls look up their
 * manager each time and keep no pointer, so one that appears or goes between scenes is handled
 * without any set-up. Where an answer is expected, a missing manager gives false or null and the
 * caller has to deal with it.
 */
#include "flow/GameCoreLinks.h"

#include "engine/scene/World.h"
#include "flow/LoadGameContent.h"
#include "outcome/PopupVote.h"
#include "world/live/BuffManager.h"
#include "world/live/IndicatorManager.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

bool GameCoreLinks::PrepairDataToPlay(const std::shared_ptr<StageData>& stage, std::function<void(bool)> onDone) {
  return LoadGameContent::PrepairDataToPlay(stage, std::move(onDone));
}

void GameCoreLinks::BuffInit(GameMode gameMode) {
  if (BuffManager* buffs = BuffManager::instance()) buffs->DoInit(gameMode);
}
void GameCoreLinks::BuffResetAll() {
  if (BuffManager* buffs = BuffManager::instance()) buffs->ResetAll();
}
// Without a buff manager no buff counts as active, so callers fall back to their unbuffed values.
bool GameCoreLinks::BuffIsActive(EventID eventID) {
  BuffManager* buffs = BuffManager::instance();
  return buffs && buffs->IsActive(eventID);
}

void GameCoreLinks::LightActive() {
  if (LightManager* light = LightManager::instance()) light->DoActive();
}
void GameCoreLinks::LightReset() {
  if (LightManager* light = LightManager::instance()) light->DoReset();
}

void GameCoreLinks::IndicatorReady(const std::vector<EnemiesManager::Npc>& enemies, PlayerController* player) {
  if (IndicatorManager* markers = IndicatorManager::instance()) markers->DoReady(enemies, player);
}
void GameCoreLinks::IndicatorActive() {
  if (IndicatorManager* markers = IndicatorManager::instance()) markers->Active();
}
void GameCoreLinks::IndicatorReset() {
  if (IndicatorManager* markers = IndicatorManager::instance()) markers->ResetAll();
}

// Null when no world is current or the world has no such template.
engine::GameObject* GameCoreLinks::GoldPieceTemplate() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? InteractGold::FindTemplate(*world) : nullptr;
}
// A piece without InteractGold is left as spawned, with no launch.
void GameCoreLinks::InitGoldPiece(engine::GameObject& piece, glm::vec3 velocity) {
  if (InteractGold* gold = piece.GetComponent<InteractGold>()) gold->DoInit(velocity);
}

bool GameCoreLinks::ShowVote(const MessageGSVote& msg, std::vector<int> ids, std::vector<int> deads,
                             std::function<void(int)> onHide) {
  // Checked before Show, because on false `onHide` is never called and the caller must finish the
  // vote itself.
  if (!PopupVote::instance()) return false;
  PopupVote::Show(msg, ids, deads, std::move(onHide));
  return true;
}
