// The start-up sequence and the update notice.
#include <cmath>
#include <cstdint>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "data/DataManager.h"
#include "data/GameConfigRemote.h"
#include "data/RemoteServices.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/AnalyticsName.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "flow/FlowTexts.h"
#include "flow/GameUIManager.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "ui/PopupMes.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"
#include "ui/UserAction.h"
#include "ui/screens/UIMainScreen.h"

namespace {
void Report(const std::string& name, const engine::AnalyticsValues& values = {}) {
  RemoteServices::analytics().Send(engine::NormalizeAnalyticsName(name), values);
}
}  // namespace

engine::Routine GameUIManager::LoadGameData() {
  UIToast::ShowLoading("Loading...Please wait!!", 3.f);
  co_await DataManager::DoLoad();
  while (!DataManager::UserData()) {
    engine::DebugMode::Log("Load game data...");
    co_await engine::NextFrame{};
  }

  SoundManager::LoadAllSounds();
  if (::GameConfig* config = DataManager::GameConfig())
    RemoteServices::defaultRemoteConfig() = GameConfigRemote::RegisterDefaults(*config);
  co_await RemoteServices::DoCheckStatus({}, true, kRemoteTimeOut);
  // The status arrives on the main thread (the service hands its callbacks over); applying needs the loaded user.
  co_await RemoteServices::DoFetchRemoteData([](ServiceStatus status) { RemoteServices::ApplyFetched(status); },
                                             kRemoteCacheHours, kRemoteTimeOut);

  RecordInstall();
  if (AdsManager* ads = AdsManager::instance()) ads->Init();

  while (static_cast<double>(waitTimeForLoadAd) > std::floor(SecondsSinceStart())) co_await engine::NextFrame{};

  GameStateManager::LoadMain();
  // The shops fill before anything can open them, also behind the update notice, whose "Later" leads to the menu.
  if (popupSkin) co_await popupSkin->FillData();
  if (popupWeapon) co_await popupWeapon->FillData();

  const ::UserData* user = DataManager::UserData();
  const ::GameConfig* config = DataManager::GameConfig();
  if (user && config && user->versionCurrent < config->suggestUpdateVersion) {
    ForeUpdate();
  } else {
    GameStateManager::Idle();
    ShowMainAfterSplash(false);
  }
  engine::Log::Info("loadGameIn: " + std::to_string(static_cast<long long>(std::floor(SecondsSinceStart()))) + "s");
}

void GameUIManager::RecordInstall() {
  ::UserData* user = DataManager::UserData();
  if (!user) return;
  const int bundle = UIManager::BundleVersion();
  if (user->versionInstall == 0) {
    user->versionInstall = bundle;
    Report("User_New");
  } else if (user->versionInstall != bundle) {
    Report("User_Update");
    Report("comeback", {{"totalPlay", static_cast<std::int64_t>(user->totalPlay)},
                        {"totalWin", static_cast<std::int64_t>(user->totalWin)}});
  }
  user->versionCurrent = bundle;
}

void GameUIManager::ShowMainAfterSplash(bool requestIdleWhenShown) {
  if (splashScreen) splashScreen->Hide();
  if (!mainScreen) {
    if (requestIdleWhenShown) GameStateManager::Idle();
    return;
  }
  if (!requestIdleWhenShown) {
    mainScreen->Show();
    return;
  }
  mainScreen->Show({}, [] { GameStateManager::Idle(); });
  // A show is dropped while another screen is showing; the menu must come all the same.
  engine::Handle<UIMainScreen> menu = mainScreen;
  world()
      .tweens()
      .DelayedCall(
          0.f,
          [menu] {
            if (menu && menu->Status() == UIAnimStatus::IsHide && GameStateManager::CurrentState() != GameState::Idle)
              GameStateManager::Idle();
          })
      .SetUpdate(true)
      .SetTarget(this);
}

void GameUIManager::ForeUpdate() {
  engine::Handle<GameUIManager> self(this);
  auto later = [self] {
    if (GameUIManager* manager = self.get()) manager->ShowMainAfterSplash(true);
  };
  auto update = [self, later] {
    const std::string url = UIManager::instance() ? UIManager::instance()->storePageUrl : std::string();
    if (url.empty()) return later();
    // Runs once the notice has hidden after the player's press of "Update": still the player's answer.
    UserAction::Scope byPlayer;
    if (UIManager* ui = UIManager::instance()) ui->OpenUrl(url);
    // Back from the store page, the notice is there again to choose (once its hide has fully ended).
    if (GameUIManager* manager = self.get())
      manager->world()
          .tweens()
          .DelayedCall(0.f,
                       [self] {
                         if (GameUIManager* again = self.get()) again->ForeUpdate();
                       })
          .SetUpdate(true)
          .SetTarget(manager);
  };
  PopupMes::Show(HudTexts::Get(FlowTexts::UpdateTitle), HudTexts::Get(FlowTexts::UpdateMessage),
                 HudTexts::Get(FlowTexts::Update), update, HudTexts::Get(FlowTexts::UpdateLater), later, true);
  // The back key closes the notice with whatever was stored last: make that "Later", never a dead end.
  PopupMes::actionOnHide() = later;
}
