/*
 * Screens a rewarded request by advert mode, running advert and connection, then passes it to the
 * helper of the configured network; interstitial requests are only answered. Events come back
 * through SetStatus, which updates the busy flag and the reward counter before it tells the
 * listeners. The counter, listeners, presenter and pause record sit in one AdsStatics shared by
 * the static methods. The network choice is a field of the component, so a request can be served
 * only after Awake has registered one.
 */
#include "ads/AdsManager.h"

#include "ads/AdsBehaviour.h"
#include "ads/DirectAdsHelper.h"
#include "ads/LocalAdNetwork.h"
#include "ads/MediationAdsHelper.h"
#include "audio/MusicManager.h"
#include "core/GameStateManager.h"
#include "data/DataStatics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/storage/NetworkReachability.h"
#include "engine/util/AnalyticsName.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "engine/util/StringUtil.h"

namespace {

struct AdsStatics {
  engine::Handle<AdsManager> instance;
  int AdVideoRewardedCount = 0;
  bool IsInit = false;
  AdsManager::AdsDelegate OnStateChanged;
  std::shared_ptr<AdsPresenter> presenter;
  engine::AnalyticsSink analytics;
  engine::AnalyticsSink attribution;
  // The pause this facade made, so that resuming restores only what it changed.
  bool paused = false;
  // This and musicWasPlaying have meaning only while paused is true; PauseApp fills them each time
  // it stops the game.
  float timeScaleBefore = 1.f;
  bool musicWasPlaying = false;
};

AdsStatics& TheAdsStatics() { return DataStatics<AdsStatics>(); }

}  // namespace

// Null before Awake and again once the registered component has been destroyed, so callers test it
// first.
AdsManager* AdsManager::instance() { return TheAdsStatics().instance.get(); }
int AdsManager::AdVideoRewardedCount() { return TheAdsStatics().AdVideoRewardedCount; }
bool AdsManager::IsInit() { return TheAdsStatics().IsInit; }
AdsManager::AdsDelegate& AdsManager::OnStateChanged() { return TheAdsStatics().OnStateChanged; }
void AdsManager::SetPresenter(std::shared_ptr<AdsPresenter> presenter) {
  TheAdsStatics().presenter = std::move(presenter);
}
AdsPresenter* AdsManager::presenter() { return TheAdsStatics().presenter.get(); }
engine::AnalyticsSink& AdsManager::analytics() { return TheAdsStatics().analytics; }
engine::AnalyticsSink& AdsManager::attribution() { return TheAdsStatics().attribution; }
bool AdsManager::pausedByAdvert() { return TheAdsStatics().paused; }

void AdsManager::LogEvent(const std::string& name, const engine::AnalyticsValues& values) {
  TheAdsStatics().analytics.Send(engine::NormalizeAnalyticsName(name), values);
}

void AdsManager::Awake() { TheAdsStatics().instance = engine::Handle<AdsManager>(this); }

void AdsManager::OnDestroy() {
  // Another AdsManager may have registered itself since; destroying the older one must leave that
  // registration in place.
  if (TheAdsStatics().instance.get() == this) TheAdsStatics().instance.reset();
}

// With adverts off it returns before touching a helper, so no network starts and IsInit keeps its
// initial false.
void AdsManager::Init() {
  if (AdsBehaviourSetting::Get() == AdsBehaviour::Off) {
    engine::DebugMode::Log("[AdsManager] adverts are off");
    return;
  }
  switch (adNetWork) {
    case AdMobile::Mediation:
      MediationAdsHelper::Init(isDebug);
      break;
    case AdMobile::Direct:
      DirectAdsHelper::Init();
      break;
    case AdMobile::Third:
      engine::Log::Error("[AdsManager] the third advert network is not implemented");
      break;
  }
  TheAdsStatics().IsInit = true;
  DestroyBanner();
}

// The checks run in a fixed order, and the first that fails decides the answer. Each refusal goes
// through the local lambda, which still needs onSuccess; the callback is therefore moved away only
// in the two returns that hand the request to a helper.
void AdsManager::ShowVideoReward(AdCallback onSuccess, const std::string& placementName, const ItemData& item) {
  auto answer = [&](AdEvent event) {
    if (onSuccess) onSuccess(event);
  };
  AdsManager* self = instance();
  if (!self) {
    engine::Log::Error("[AdsManager] NULL");
    return answer(AdEvent::NotAvailable);
  }
  if (AdsBehaviourSetting::Get() == AdsBehaviour::Off) {
    engine::DebugMode::Log("[AdsManager] adverts are off: " + placementName);
    return answer(AdEvent::NotAvailable);
  }
  if (pausedByAdvert()) {
    // One advert at a time: a second request would take over the first one's callback and end its pause.
    engine::DebugMode::Log("[AdsManager] an advert is already showing: " + placementName);
    return answer(AdEvent::NotAvailable);
  }
  if (!IsConnected()) {
    if (AdsPresenter* p = presenter())
      p->ShowPopup("Connection Error",
                   "Failed to connect to server. Please check your internet connection and try again!", "Okie",
                   "Cancel");
    // Unlike the refusals above, a missing connection is also reported as an event, so the
    // listeners hear of it and the busy flag is cleared before the caller gets its answer.
    SetStatus(AdType::VideoReward, AdEvent::NotInternet, placementName, item);
    return answer(AdEvent::NotInternet);
  }
  switch (self->adNetWork) {
    case AdMobile::Mediation:
      return MediationAdsHelper::ShowRewarded(std::move(onSuccess), placementName, item);
    case AdMobile::Direct:
      return DirectAdsHelper::ShowRewarded(std::move(onSuccess), placementName, item);
    case AdMobile::Third:
      // The caller still gets an answer: a request left unanswered would hold its screen forever.
      engine::Log::Error("[AdsManager] the third advert network is not implemented");
      return answer(AdEvent::NotAvailable);
  }
  // Reached only if adNetWork holds a value outside the three cases; the caller is answered even
  // then.
  answer(AdEvent::NotAvailable);
}

void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& /*placementName*/, const ItemData&) {
  if (!instance()) {
    engine::Log::Error("[AdsManager] NULL");
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    return;
  }
  engine::DebugMode::Log("Not time to show Ads!");
  if (onSuccess) onSuccess(AdEvent::NotTimeToShow);
}

// Asks the mediation adapter whatever adNetWork says. A missing adapter or network counts as not
// ready.
bool AdsManager::VideoRewaredIsReady() {
  if (AdsBehaviourSetting::Get() == AdsBehaviour::Off) return false;
  MediationAdsHelper* adapter = MediationAdsHelper::instance();
  AdNetwork* n = adapter ? adapter->network() : nullptr;
  return n && n->IsRewardedAvailable();
}

bool AdsManager::IsConnected() { return engine::NetworkReachability::Get() != engine::Reachability::NotReachable; }

// Show raises the busy flag and every other event lowers it, so an adapter has to follow each Show
// with a closing event or the game stays busy. Attribution is sent for Show and Success alone.
// Without a registered manager the event is dropped entirely, counter and listeners included.
void AdsManager::SetStatus(AdType type, AdEvent event, const std::string& placementName, const ItemData& item) {
  if (!instance()) return;
  if (event == AdEvent::Show) {
    LogAttribution(type, event, placementName);
    GameStateManager::SetIsBusy(true);
  } else if (event == AdEvent::Success) {
    // Counted before the listeners run, so one that reads AdVideoRewardedCount on the first
    // Success sees 1, not 0. A finished interstitial does not count.
    if (type == AdType::VideoReward) ++TheAdsStatics().AdVideoRewardedCount;
    LogAttribution(type, event, placementName);
    GameStateManager::SetIsBusy(false);
  } else {
    GameStateManager::SetIsBusy(false);
  }
  TheAdsStatics().OnStateChanged.Invoke(type, event, placementName, item);
  engine::DebugMode::Log(engine::EnumToString(type) + " " + engine::EnumToString(event) + " " + placementName + " " +
                         item.id.value_or(""));
}

void AdsManager::ShowNotice(AdEvent event) {
  AdsPresenter* p = presenter();
  if (!p) return;
  switch (event) {
    case AdEvent::Success:
      p->ShowNotice("Thanks for watching!");
      break;
    case AdEvent::NotInternet:
      p->ShowError("Please check your internet connection...!");
      break;
    case AdEvent::NotAvailable:
      p->ShowError("Video Reward not ready, please try again...!");
      break;
    case AdEvent::Fail:
      p->ShowError("Something wrong, please try again...!");
      break;
    // Events without a message here, such as Show and NotTimeToShow, hide the toast instead of
    // replacing it.
    default:
      p->HideToast();
      break;
  }
}

void AdsManager::ShowNoticeOnLoading() {
  if (AdsPresenter* p = presenter()) p->ShowLoading("Time to show ads... please wait!", 3.f);
}

void AdsManager::PauseApp(bool pause) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  AdsStatics& s = TheAdsStatics();
  if (pause) {
    // A second pause must not record again: with a game running at 1.5, it would store the stopped
    // clock's 0 as the scale to return to, and resuming would leave the game frozen.
    if (s.paused) return;
    s.paused = true;
    // Both readings have to come before the clock and the music are stopped below, or they would
    // describe the pause instead of the game.
    s.timeScaleBefore = world->time().timeScale();
    s.musicWasPlaying = MusicManager::IsPlaying();
    world->time().SetTimeScale(0.f);
    MusicManager::Pause();
    return;
  }
  // An advert that did not pause the game (a background reload failing every 3 s) must not start it again.
  if (!s.paused) return;
  // Cleared so that a repeated resume changes nothing and the next pause takes fresh readings.
  s.paused = false;
  world->time().SetTimeScale(s.timeScaleBefore);
  if (s.musicWasPlaying) MusicManager::UnPause();
}

void AdsManager::DestroyBanner() {
  if (MediationAdsHelper* adapter = MediationAdsHelper::instance())
    if (AdNetwork* n = adapter->network()) n->DestroyBanner();
}

// The name is built from type and event in lower case, joined by underscores after "ad". The
// placement travels as a value, so new placements do not create new event names.
void AdsManager::LogAttribution(AdType type, AdEvent event, const std::string& placement) {
  const std::string name =
      "ad_" + engine::ToLower(engine::EnumToString(type)) + "_" + engine::ToLower(engine::EnumToString(event));
  TheAdsStatics().attribution.Send(name, {{"placement", placement}});
}

void AdsManager::OnApplicationPause(bool paused) {
  if (MediationAdsHelper* adapter = MediationAdsHelper::instance())
    if (AdNetwork* n = adapter->network()) n->OnApplicationPause(paused);
}

void AdsManager::DescribeFields(engine::FieldList<AdsManager>& f) {
  f.AddEnum("adNetWork", &AdsManager::adNetWork,
            {{"Direct", AdMobile::Direct}, {"Mediation", AdMobile::Mediation}, {"Third", AdMobile::Third}});
  f.Add("bannerHeight", &AdsManager::bannerHeight);
  f.Add("isDebug", &AdsManager::isDebug);
}

// Has to run before a template containing one of these four components is loaded.
void AdsManager::RegisterComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<AdsManager>("AdsManager");
  registry.Register<MediationAdsHelper>("MediationAdsHelper");
  registry.Register<DirectAdsHelper>("DirectAdsHelper");
  registry.Register<LocalAdNetwork>("LocalAdNetwork");
}
