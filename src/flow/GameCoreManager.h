#pragma once
// The gameplay half of the stage life cycle (the screens are GameUIManager's): chooses the mode and stage of each
// attempt from the win count, builds the stage from its map template and populates it, resets the world between
// attempts, and turns the stage's gameplay events into gold, kills, item effects, teleports, votes and the end of the
// stage. The rules of killing, moving and seeing belong to the player, the NPCs and the stage; this calls them.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "characters/PlayerController.h"
#include "core/GameManagerBase.h"
#include "core/GameTypes.h"
#include "core/Messages.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "world/StageConfig.h"
#include "world/live/EnemiesManager.h"

class GameCoreManager : public GameManagerBase<GameCoreManager> {
 public:
  static constexpr float kInitStep = 0.25f;      // seconds between the steps of the stage build (game clock)
  static constexpr float kSpawnMoveTime = 0.5f;  // the impostor's move to its spawn
  static constexpr float kVoteDelay = 2.5f;      // seconds of real time between a report and the vote
  static constexpr float kVentBehind = 1.5f;     // a vent trip lands this far behind the chosen NPC
  static constexpr float kVentSampleRadius = 0.2f;
  static constexpr float kVentEffectTime = 2.25f;
  static constexpr float kChestGoldLift = 1.5f;  // chest gold starts this high above the chest
  static constexpr float kChestGoldUpSpeed = 7.f;
  static constexpr int kChestGoldSpread = 2;  // sideways speeds from -2 to 2

  GameMode gameMode = GameMode::Normal;
  VoteMode voteMode = VoteMode::None;
  engine::Handle<PlayerController> player;
  engine::Handle<EnemiesManager> enemies;
  engine::Handle<StageConfig> currentStageConfig;
  engine::Handle<engine::Transform> enviroiment;  // stage instances are made below it
  std::string defaultStage;                       // a template name: when set, start-up always shows this stage
  engine::Handle<engine::GameObject> goldPiece;   // the flying gold piece's template; found by name when unset
  int goldCount = 0;                              // gold pieces collected in this attempt
  int deadCount = 0;                              // NPC deaths in this attempt (kills and ejections)
  float timeScaleAtPause = 1.f;
  // Space ends the stage as won and V starts a vote: only when the debug switch turns this on, and only while a stage
  // is live (never from the menu or while a stage is being built).
  bool developerShortcuts = false;

  // The mode of the attempt being played.
  static GameMode CurrentGameMode();

  void Start() override;
  void Update() override;

  // The chest's gold and the collection target of a gold stage: every drop of the container plus every chest's gold.
  int GoldTarget() const { return goldTarget_; }

  // What the vote popup hands back: 0 loses the stage, -1 ejects nobody, another id ejects the first living NPC
  // carrying it (ids repeat when a stage has more crewmates than templates).
  void OnVoteHidden(int result, const engine::Handle<engine::GameObject>& victim);
  // A finger down on the stage screen's touch panel while paused resumes play.
  void OnPointerDownHandle();

  static void DescribeFields(engine::FieldList<GameCoreManager>& f);

 protected:
  void LoadMain(const EventParam& data) override;
  void IdleGame(const EventParam& data) override;
  void LoadGame(const EventParam& data) override;
  void InitGame(const EventParam& data) override;
  void ReadyGame(const EventParam& data) override;
  void PlayGame(const EventParam& data) override;
  void PauseGame(const EventParam& data) override;
  void ResumeGame(const EventParam& data) override;
  void RestartGame(const EventParam& data) override;
  void NextGame(const EventParam& data) override;
  void WaitingGameOver(const EventParam& data) override;
  void GameOver(const EventParam& data) override;
  void WaitingGameComplete(const EventParam& data) override;
  void CompleteGame(const EventParam& data) override;
  void RebornContinueGame(const EventParam& data) override;
  void RebornCheckPointGame(const EventParam& data) override;
  void GoToVoting(const EventParam& data) override;

 private:
  void RegisterListeners();
  void OnEnemyScanDieHandle(const EventParam& param);
  void OnTeleportHandle(const EventParam& param);
  void OnEnemyDieHandle(const EventParam& param);
  void OnUIVentClickHandle();
  void OnUICleanClickHandle();
  void OnUILightOffClickHandle();
  void OnUIMapClickHandle();
  void OnGoldPickupHandle();
  void OnGoldSpawnHandle(const EventParam& param);
  void OnItemPickupHandle(const EventParam& param);
  void OnMapShowHandle();
  void OnMapHideHandle();
  void OnBuffActiveHandle(const EventParam& param);
  void OnBuffDeActiveHandle(const EventParam& param);

  void ChooseVoteMode();
  engine::Routine DoInitStage();
  engine::Routine DoVote(MessageGSVote msg);
  bool StillInit() const;
  engine::GameObject* FindStageTemplate(const std::string& id) const;
  StageConfig* PlaceStage(engine::GameObject& templ);
  void DestroyStage();
  void MoveImpostorToSpawn();
  void RecycleGold();
  engine::GameObject* GoldPieceTemplate();
  void StopStageRoutines();
  void ReadDeveloperShortcuts();

  engine::RoutineHandle initRoutine_;
  engine::RoutineHandle voteRoutine_;
  int goldTarget_ = 0;
};
