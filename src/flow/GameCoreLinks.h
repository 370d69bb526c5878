#pragma once
// The stage controller's calls into managers that other parts of the game provide: the loading view's stage
// preparation, the buffs, the lights-off overlay, the off-screen markers, the flying gold piece and the vote popup.
// Each call finds its manager in the current world when it is made; a manager that is not in the scene makes the call
// do nothing (or answer "not done"), so the controller runs in any scene that has fewer of them, as tests do.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/EventID.h"
#include "core/GameTypes.h"
#include "core/Messages.h"
#include "data/StageData.h"
#include "engine/scene/GameObject.h"
#include "world/live/EnemiesManager.h"

class PlayerController;

struct GameCoreLinks {
  // Starts the preparation behind the loading view, which requests Init itself and answers once; false when there is
  // no loading view to run it (the caller then moves on by itself).
  static bool PrepairDataToPlay(const std::shared_ptr<StageData>& stage, std::function<void(bool)> onDone);

  static void BuffInit(GameMode gameMode);
  static void BuffResetAll();
  static bool BuffIsActive(EventID eventID);

  static void LightActive();
  static void LightReset();

  static void IndicatorReady(const std::vector<EnemiesManager::Npc>& enemies, PlayerController* player);
  static void IndicatorActive();
  static void IndicatorReset();

  // The template of the flying gold piece, and its launch right after it came from the pool.
  static engine::GameObject* GoldPieceTemplate();
  static void InitGoldPiece(engine::GameObject& piece, glm::vec3 velocity);

  // Shows the vote; `onHide` gets the decided id once. False when there is no vote popup to show it.
  static bool ShowVote(const MessageGSVote& msg, std::vector<int> ids, std::vector<int> deads,
                       std::function<void(int)> onHide);
};
