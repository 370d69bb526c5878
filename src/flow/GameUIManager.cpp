/*
 * Turns the notices of the stage life cycle into screens shown and hidden and music paused or
 * resumed, and pushes the state machine on at a few points. A restart or next stage asks for a
 * load, and a revival goes back to Init. The Ready notice stamps readyAt_ and starts
 * WaitForLoading, which swaps the menu for the in-game screen once loading is full and then hands
 * over to WaitToAutoPlay, which calls Play. Screens are held as handles that may be empty, so each
 * use tests its handle first.
 */
#include "flow/GameUIManager.h"

#include "audio/MusicManager.h"
#include "core/EventDispatcher.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"
#include "flow/UILoadGame.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "ui/UIManager.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIMainScreen.h"

namespace {
// Scenes without one of the other screens (tests, tools) still run; a debug build says once what is missing.
template <class T>
void FindIfUnset(engine::World& world, engine::Handle<T>& field, const char* name) {
  // A screen already assigned wins; the search runs just for an empty handle.
  if (field) return;
  field = world.FindFirstComponent<T>(true);
#ifndef NDEBUG
  if (!field) engine::Log::Info(std::string("[GameUIManager] no ") + name + " in the scene");
#else
  (void)name;
#endif
}
}  // namespace

void GameUIManager::DescribeFields(engine::FieldList<GameUIManager>& f) {
  f.Add("waitTimeForLoadAd", &GameUIManager::waitTimeForLoadAd)
      .Add("forcePlatformiOS", &GameUIManager::forcePlatformiOS);
}

// Null without a manager or without a main screen, so callers must test the result.
UIMainScreen* GameUIManager::MainScreen() {
  GameUIManager* self = instance();
  return self ? self->mainScreen.get() : nullptr;
}
UIGameOver* GameUIManager::GameOverScreen() {
  GameUIManager* self = instance();
  return self ? self->gameOverScreen.get() : nullptr;
}
::GameConfig* GameUIManager::gameConfig() { return DataManager::GameConfig(); }
::UserData* GameUIManager::userData() { return DataManager::UserData(); }
bool GameUIManager::ForcePlatformiOS() {
  GameUIManager* self = instance();
  return self && self->forcePlatformiOS;
}

// True without a config and on any build not forced to iOS. When forced, it is true while the
// config's version is below this bundle's: config 10 with bundle 11 gives true, 11 with 11 gives
// false.
bool GameUIManager::InReview() {
  const ::GameConfig* config = gameConfig();
  if (!config) return true;
  // This build runs on desktops, which count as neither phone system unless told to behave as the iOS build.
  if (ForcePlatformiOS()) return config->buildVersion_IOS < UIManager::BundleVersion();
  return true;
}

void GameUIManager::Awake() {
  GameManagerBase<GameUIManager>::Awake();
  if (splashScreen) {
    // Up from the first frame without a show animation, so it reads as shown and its hide plays.
    splashScreen->gameObject().SetActive(true);
    splashScreen->SetStatus(UIAnimStatus::IsShow);
  }
  // Wall clock, so SecondsSinceStart keeps counting real time whatever the game's time scale is.
  startLoadTime = world().time().wallClockSeconds();
  UIMainScreen::SetReviewCheck(&GameUIManager::InReview);
}

void GameUIManager::Start() {
  GameManagerBase<GameUIManager>::Start();
  FindScreens();
  StartRoutine(LoadGameData());
  EventDispatcherExtension::RegisterListener(*this, EventID::OnUIMapClick,
                                             EventCallback(this, "GameUIManager.Map", [this](const EventParam&) {
                                               // FindScreens does not look for popupMap, so the
                                               // click does nothing unless the handle was set
                                               // elsewhere.
                                               if (popupMap) popupMap->Show({}, {}, false);
                                             }));
  if (hideObjectInGameToggle) {
    // Applied once by hand, because the listener below reports later changes and not the toggle's
    // present state.
    CheckHideObject(hideObjectInGameToggle->isOn());
    hideObjectInGameToggle->onValueChanged.AddListener(this, [this](bool isOn) { CheckHideObject(isOn); });
  }
}

void GameUIManager::OnDestroy() {
  ManagerInstance<GameUIManager>::Withdraw(*this);
  world().tweens().KillTarget(this);
}

void GameUIManager::FindScreens() {
  FindIfUnset(world(), mainScreen, "UIMainScreen");
  FindIfUnset(world(), inGameScreen, "UIInGame");
  FindIfUnset(world(), popupSkin, "PopupSkin");
  FindIfUnset(world(), popupWeapon, "PopupWeapon");
  FindIfUnset(world(), gameOverScreen, "UIGameOver");
}

void GameUIManager::LateUpdate() { HandleBackKey(); }

// The sense is inverted: toggle on deactivates the listed objects, off activates them. Empty
// entries are skipped.
void GameUIManager::CheckHideObject(bool isOn) {
  for (engine::Handle<engine::GameObject>& go : hideObjectInGame)
    if (go) go->SetActive(!isOn);
}

double GameUIManager::SecondsSinceStart() const { return world().time().wallClockSeconds() - startLoadTime; }

// --- screens --------------------------------------------------------------------------------------------------------

void GameUIManager::ShowMainScreen() {
  if (mainScreen) mainScreen->Show();
}
void GameUIManager::HideMainScreen() {
  if (mainScreen) mainScreen->Hide();
}
void GameUIManager::ShowInGame() {
  if (inGameScreen) inGameScreen->Show();
}
void GameUIManager::HideInGame() {
  if (inGameScreen) inGameScreen->Hide();
}
void GameUIManager::HideGameOver() {
  if (gameOverScreen) gameOverScreen->Hide({});
}
void GameUIManager::HidePopupMap() {
  if (popupMap) popupMap->Hide();
}

// --- states ---------------------------------------------------------------------------------------------------------

void GameUIManager::LoadMain(const EventParam&) {}

// The menu can be reached with other screens still open, so everything that could cover it is
// closed here.
void GameUIManager::IdleGame(const EventParam&) {
  UILoadGame::Init(false);
  ShowMainScreen();
  HideInGame();
  HideGameOver();
  if (popupSkin) popupSkin->Hide();
  if (popupWeapon) popupWeapon->Hide();
  HidePopupMap();
}

void GameUIManager::GoToShop(const EventParam&) { HideMainScreen(); }

void GameUIManager::LoadGame(const EventParam&) {}

void GameUIManager::InitGame(const EventParam&) {
  for (engine::Handle<UIAnimation>& popup : UIManager::listPopup())
    if (popup) popup->Hide();
  world().tweens().KillTarget(this);
}

void GameUIManager::ReadyGame(const EventParam&) {
  readyAt_ = world().time().time();
  // A second Ready replaces the running wait; two left alive would both swap the screens and start
  // play.
  if (waitLoading_) StopRoutine(waitLoading_);
  waitLoading_ = StartRoutine(WaitForLoading());
}

void GameUIManager::PlayGame(const EventParam&) {
  MusicManager::UnPause(1.f);
  HidePopupMap();
}

void GameUIManager::PauseGame(const EventParam&) { MusicManager::Pause(); }

void GameUIManager::ResumeGame(const EventParam&) { MusicManager::UnPause(1.f); }

// Restart and next make the same call, since GameCoreManager picks the stage from the win count.
void GameUIManager::RestartGame(const EventParam&) { GameStateManager::LoadGame(); }

void GameUIManager::NextGame(const EventParam&) { GameStateManager::LoadGame(); }

// One screen serves both endings; the state passed to Show tells a loss from a win.
void GameUIManager::GameOver(const EventParam& data) {
  HideInGame();
  if (gameOverScreen) gameOverScreen->Show(GameState::GameOver, data);
}

void GameUIManager::CompleteGame(const EventParam& data) {
  HideInGame();
  if (gameOverScreen) gameOverScreen->Show(GameState::Complete, data);
}

// Goes back to Init instead of LoadGame. The auto-play routine can start right away because it
// polls until the state is Ready.
void GameUIManager::RebornContinueGame(const EventParam&) {
  HideGameOver();
  GameStateManager::Init();
  StartAutoPlay();
}

void GameUIManager::RebornCheckPointGame(const EventParam&) {
  HideGameOver();
  GameStateManager::Init();
  StartAutoPlay();
}

// --- loading and play -----------------------------------------------------------------------------------------------

engine::Routine GameUIManager::WaitForLoading() {
  // Checked once a frame; if progress is already full, the loop is skipped and the screens swap at
  // once.
  while (UILoadGame::currentProcess() < 1.f) {
    UILoadGame::Process(0.f, 1.f, -1.f, "");
    co_await engine::NextFrame{};
  }
  UILoadGame::Init(false);
  HideMainScreen();
  ShowInGame();
  StartAutoPlay();
}

void GameUIManager::StartAutoPlay() {
  // Keeps one pending start at a time, so Play is not called twice when a revival and
  // WaitForLoading both come here. The replacement still counts from readyAt_, so replacing it
  // does not restart the delay.
  if (autoPlay_) StopRoutine(autoPlay_);
  autoPlay_ = StartRoutine(WaitToAutoPlay());
}

// The half second counts from the Ready notice itself, so play starts at the same moment whether the poll saw Ready
// at once (after loading) or on a later poll (after a revival).
engine::Routine GameUIManager::WaitToAutoPlay() {
  while (GameStateManager::CurrentState() != GameState::Ready) co_await engine::WaitSeconds{kAutoPlayPoll};
  // With Ready at 10.0 and the poll seeing it at 10.2, left is 10.0 + 0.5 - 10.2 = 0.3 seconds.
  // Seen at 10.6 it is -0.1, and play starts without a wait.
  const float left = readyAt_ + kAutoPlayDelay - world().time().time();
  if (left > 0.f) co_await engine::WaitSeconds{left};
  GameStateManager::Play();
}
