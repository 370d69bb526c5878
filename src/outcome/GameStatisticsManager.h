#pragma once
// The numbers of the stage being played (gold, stars, progress, score, combo, perfect count, when play last started)
// and the lasting counters booked into the player and stage records on every change of game state. The numbers are
// "static" per world: they outlive stage changes, and only goldEarn is reset per stage (by its writers). Main thread.
#include <cstdint>
#include <memory>

#include "core/GameState.h"
#include "data/ListenerList.h"
#include "engine/scene/Component.h"

struct SkinData;
struct StageData;
struct UserData;
struct WeaponData;
class StagesAsset;

// Values of the level result report; the integers are fixed.
enum class LevelStatus : int { GameOver = 0, ReGameOver = 1, CompleteFirstTime = 2, Complete = 3 };

class GameStatisticsManager : public engine::ComponentT<GameStatisticsManager> {
 public:
  using IntChanged = ListenerList<int>;
  using FloatChanged = ListenerList<float>;

  // Whether the last finished stage of this run of the game ended in game over.
  bool lastFail = false;

  void Awake() override;
  void OnDestroy() override;

  static GameStatisticsManager* instance();

  static int& goldEarn();
  static int& gemEarn();
  static double& TimePlayInGameStart();  // wall-clock seconds of the last entry into Play
  // Whole seconds (truncated) from TimePlayInGameStart to now.
  static std::int64_t TimePlayInGameEnd();

  static int Score();
  static void SetScore(int value);
  static int Combo();
  static void SetCombo(int value);
  static float Process();
  static void SetProcess(float value);
  static float TotalProcess();
  static void SetTotalProcess(float value);
  static float& ProcessToStar();
  static int Perfect();
  static void SetPerfect(int value);
  static int Stars();
  static void SetStars(int value);

  static IntChanged& OnScoreChanged();
  static IntChanged& OnComboChanged();
  static FloatChanged& OnProcessChanged();
  static FloatChanged& OnTotalProcessChanged();
  static IntChanged& OnPerfectChanged();
  static IntChanged& OnStarsChanged();
  // Told whenever the win and lose counts should be shown afresh (the debug panel's display listens).
  static ListenerList<>& OnWinLoseRefresh();

  // Stars for clearing a stage of k NPCs after t seconds of play: x = t - 10k; 3 up to 10, 2 up to 20, else 1.
  static int StarsFor(float playSeconds, int killed);

  // The level number of every report: the player's wins + 1 (1 without a player record).
  static int currentLevel();
  static ::StagesAsset* stageDatas();
  static std::shared_ptr<::StageData> currentStage();
  static ::UserData* userData();
  static std::shared_ptr<::SkinData> currentSkin();
  static std::shared_ptr<::WeaponData> currentWp();

  void OnGameStateChanged(GameState current, GameState last, const EventParam& data);

 private:
  // Writes the booked records through the data layer, so a game closed between stages keeps them.
  static void SaveRecords();
  void BookGameOver(::UserData& user, ::StageData& stage, bool normal);
  void BookComplete(::UserData& user, ::StageData& stage, bool normal);
};
