#include "flow/GameCoreLinks.h"

// Managers that are not part of this game yet answer as absent.

bool GameCoreLinks::PrepairDataToPlay(const std::shared_ptr<StageData>&, std::function<void(bool)>) { return false; }

void GameCoreLinks::BuffInit(GameMode) {}
void GameCoreLinks::BuffResetAll() {}
bool GameCoreLinks::BuffIsActive(EventID) { return false; }

void GameCoreLinks::LightActive() {}
void GameCoreLinks::LightReset() {}

void GameCoreLinks::IndicatorReady(const std::vector<EnemiesManager::Npc>&, PlayerController*) {}
void GameCoreLinks::IndicatorActive() {}
void GameCoreLinks::IndicatorReset() {}

engine::GameObject* GameCoreLinks::GoldPieceTemplate() { return nullptr; }
void GameCoreLinks::InitGoldPiece(engine::GameObject&, glm::vec3) {}

bool GameCoreLinks::ShowVote(const MessageGSVote&, std::vector<int>, std::vector<int>, std::function<void(int)>) {
  return false;
}
