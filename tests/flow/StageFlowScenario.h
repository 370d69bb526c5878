#pragma once
// The whole game booted headless, driven to a stage the way the screens drive it: LoadMain and Idle after start-up,
// then LoadGame with a chosen win count, Init, Ready and Play. Steps the screen controller or the loading view take
// by themselves are taken here by request when they do not happen within a few frames, so the same tests run with
// or without those screens in the scene.
#include <gtest/gtest.h>

#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "flow/GameCoreManager.h"
#include "support/GameScenario.h"
#include "world/live/EnemiesManager.h"

class StageFlowScenario : public GameScenario {
 protected:
  static constexpr int kStartUpFrames = 300;
  static constexpr int kStepFrames = 30;
  static constexpr int kBuildFrames = 600;

  // Boots and reaches the main menu.
  void BootToMenu(std::uint64_t seed = 1) {
    Boot(seed);
    if (!RunUntilState(GameState::Idle, kStartUpFrames)) {
      Frames(1);  // the saved game loads at the data manager's start
      GameStateManager::LoadMain();
      GameStateManager::Idle();
    }
    core = GameCoreManager::instance();
    enemies = EnemiesManager::instance();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(enemies, nullptr);
    ASSERT_NE(DataManager::UserData(), nullptr);
  }

  // A player with `wins` won stages whose stage counter (which picks the early stages) stands at the same number.
  static void SetWins(int wins) {
    DataManager::UserData()->totalWin = wins;
    DataManager::UserData()->SetStage(wins);
  }
  // From the menu to Ready: an attempt after `wins` won stages.
  void BuildStage(int wins) {
    SetWins(wins);
    GameStateManager::LoadGame();
    Advance(GameState::LoadGame, [] { GameStateManager::Init(); });
    ASSERT_TRUE(RunUntilState(GameState::Ready, kBuildFrames)) << "the stage build ends in Ready";
  }
  void Play() {
    if (!RunUntilState(GameState::Play, kStepFrames)) GameStateManager::Play();
  }
  // Waits a few frames for the screens to leave `state`, else requests the next step itself.
  void Advance(GameState state, const std::function<void()>& request) {
    if (!RunUntil([state] { return GameStateManager::CurrentState() != state; }, kStepFrames)) request();
  }
  // Back to the menu between attempts.
  void ToMenu() {
    GameStateManager::Idle({}, true);
    Frames(2);
  }

  std::vector<EnemyController*> Npcs() const {
    std::vector<EnemyController*> out;
    for (const auto& npc : enemies->list()) out.push_back(npc.get());
    return out;
  }

  GameConfig& Config() { return *DataManager::GameConfig(); }

  GameCoreManager* core = nullptr;
  EnemiesManager* enemies = nullptr;
};
