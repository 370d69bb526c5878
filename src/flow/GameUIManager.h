#pragma once
// The screen half of the stage life cycle (GameCoreManager is the gameplay half): runs the application's start-up
// sequence behind the splash, turns each game state into its screens, bridges the end of a stage and its result
// screen (slow motion, crowd sounds, the free-skin offer), starts play half a second after Ready, opens the map popup
// and answers the device's back key. Delays of the presentations run on the game clock and carry this manager as
// their target, so a new stage build cancels them. Main thread.
#include <string>
#include <vector>

#include "core/GameManagerBase.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Toggle.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "outcome/UIGameOver.h"
#include "ui/UIAnimation.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIMainScreen.h"

class GameConfig;
struct UserData;

class GameUIManager : public GameManagerBase<GameUIManager> {
 public:
  static constexpr float kWaitTimeGameOver = 3.f;   // game seconds from WaitGameOver to GameOver
  static constexpr float kWaitTimeComplete = 1.5f;  // game seconds from WaitComplete (or the offer) to Complete
  static constexpr float kAutoPlayDelay = 0.5f;     // game seconds from Ready to Play
  static constexpr float kAutoPlayPoll = 0.1f;
  static constexpr float kSlowMotionDelay = 0.25f;  // real seconds
  static constexpr float kSlowMotionTime = 0.5f;
  static constexpr float kSlowMotionScale = 0.25f;
  static constexpr float kMusicFade = 1.5f;
  static constexpr float kRemoteTimeOut = 5.f;
  static constexpr float kRemoteCacheHours = 12.f;
  static constexpr float kRewardSkinMaxPrice = 9000.f;
  static constexpr float kRewardUnlockDelay = 0.5f;
  static constexpr const char* kRewardPlacement = "PopupReward";

  float waitTimeForLoadAd = 1.f;  // whole seconds of real time between creation and LoadMain, at least
  engine::Handle<UIAnimation> splashScreen;
  engine::Handle<UIMainScreen> mainScreen;
  engine::Handle<PopupSkin> popupSkin;
  engine::Handle<PopupWeapon> popupWeapon;
  engine::Handle<UIAnimation> popupMap;
  engine::Handle<UIInGame> inGameScreen;
  engine::Handle<UIGameOver> gameOverScreen;
  double startLoadTime = 0.0;  // wall-clock seconds
  bool forcePlatformiOS = false;
  engine::Handle<engine::Toggle> hideObjectInGameToggle;
  std::vector<engine::Handle<engine::GameObject>> hideObjectInGame;

  static UIMainScreen* MainScreen();
  static UIGameOver* GameOverScreen();
  static ::GameConfig* gameConfig();
  static ::UserData* userData();
  static bool ForcePlatformiOS();
  // Whether the running build is newer than the one the configuration names as released; true without one, and on
  // platforms that are neither phone system.
  static bool InReview();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<GameUIManager>& f);

  // Every object of hideObjectInGame is active exactly when isOn is false.
  void CheckHideObject(bool isOn);
  // The update notice; its back key and an "Update" with nowhere to go act as "Later".
  void ForeUpdate();

 protected:
  void LoadMain(const EventParam& data) override;
  void IdleGame(const EventParam& data) override;
  void GoToShop(const EventParam& data) override;
  void LoadGame(const EventParam& data) override;
  void InitGame(const EventParam& data) override;
  void ReadyGame(const EventParam& data) override;
  void PlayGame(const EventParam& data) override;
  void PauseGame(const EventParam& data) override;
  void ResumeGame(const EventParam& data) override;
  void RestartGame(const EventParam& data) override;
  void NextGame(const EventParam& data) override;
  void WaitingGameOver(const EventParam& data) override;
  void WaitingGameComplete(const EventParam& data) override;
  void GameOver(const EventParam& data) override;
  void CompleteGame(const EventParam& data) override;
  void RebornContinueGame(const EventParam& data) override;
  void RebornCheckPointGame(const EventParam& data) override;

 private:
  engine::Routine LoadGameData();
  engine::Routine WaitForLoading();
  engine::Routine WaitToAutoPlay();
  void StartAutoPlay();
  void FindScreens();
  void RecordInstall();
  void ShowMainAfterSplash(bool requestIdleWhenShown);
  bool OfferRewardSkin(const EventParam& data);
  void CompleteAfterWait(const EventParam& data);
  void HandleBackKey();
  bool CloseShownPopup();
  void ShowQuit();
  void ShowMainScreen();
  void HideMainScreen();
  void ShowInGame();
  void HideInGame();
  void HidePopupMap();
  void HideGameOver();
  double SecondsSinceStart() const;

  engine::RoutineHandle autoPlay_;
  engine::RoutineHandle waitLoading_;
  float readyAt_ = 0.f;  // game time of the last Ready
};
