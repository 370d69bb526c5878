/*
 * Joins the adapter base's rewarded and interstitial handling to the LocalAdNetwork on the same
 * object. Awake makes sure that network exists and settles the key, and Init starts it with this
 * adapter as its listener before setting up both formats. ShowRewarded then picks a loaded video,
 * a loaded interstitial if the configuration permits it, or a refusal.
 */
#include "ads/MediationAdsHelper.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/LocalAdNetwork.h"
#include "data/DataManager.h"
#include "data/DataStatics.h"
#include "data/GameConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"

namespace {
struct AppKey {
  std::string id = "UnSupport";
};
constexpr const char* kLoadingText = "Time to show ads... please wait!";
}  // namespace

const std::string& MediationAdsHelper::AppKeyId() { return DataStatics<AppKey>().id; }

void MediationAdsHelper::Awake() {
  AdsBase::Awake();
  // A network already on the object is kept, with whatever settings it has.
  if (!gameObject().GetComponent<LocalAdNetwork>()) gameObject().AddComponent<LocalAdNetwork>();
  // A desktop build: neither phone's key applies.
  DataStatics<AppKey>().id = appIdDesktop.empty() ? "UnSupport" : appIdDesktop;
}

AdNetwork* MediationAdsHelper::network() const { return gameObject().GetComponent<LocalAdNetwork>(); }

void MediationAdsHelper::Init(bool isDebug) {
  statics().TAG = "[ADS][Mediation] ";
  MediationAdsHelper* self = instance();
  if (!self) {
    engine::Log::Error(statics().TAG + "instance NULL");
    return;
  }
  try {
    if (isDebug) engine::DebugMode::Log(statics().TAG + "validating the integration");
    // Comes first because the network needs its key and listener before the formats ask it for
    // loads. LocalAdNetwork starts a rewarded load in its own Init and ignores a further request
    // while that one runs.
    self->StartNetwork();
    engine::DebugMode::Log(statics().TAG + "Init " + AppKeyId());
    self->RewardInit();
    self->InterInit();
    self->InitBanner();
    // Set last, so an exception in a step above leaves it unchanged.
    self->isInit = true;
  } catch (const std::exception& e) {
    engine::Log::Error(statics().TAG + "Init: " + e.what());
  }
}

void MediationAdsHelper::StartNetwork() {
  if (AdNetwork* n = network()) n->Init(AppKeyId(), *this);
}

// Runs the network's Init again with the same key, without repeating the format set-up.
void MediationAdsHelper::Reinitialise() { StartNetwork(); }

void MediationAdsHelper::RewardInit() {
  engine::DebugMode::Log(statics().TAG + "RewardInit");
  RewardLoad();
}

void MediationAdsHelper::InterInit() {
  engine::DebugMode::Log(statics().TAG + "InterInit");
  InterLoad();
}

void MediationAdsHelper::ShowRewarded(AdCallback callback, const std::string& placementName, const ItemData& item) {
  MediationAdsHelper* self = instance();
  if (!self) {
    engine::Log::Error(statics().TAG + "instance NULL");
    if (callback) callback(AdEvent::Fail);
    return;
  }
  // No simulated success on this platform: the network decides whether a reward was earned.
  AdNetwork* n = self->network();
  // Declared outside the try so that the catch knows which format's failure handler has to finish
  // the request.
  bool fallbackToInter = false;
  try {
    // With no network both flags become false, which is why the two branches below may use n
    // without testing it.
    statics().RewardIsReady = n && n->IsRewardedAvailable();
    statics().InterIsReady = n && n->IsInterstitialReady();
    const ::GameConfig* config = DataManager::GameConfig();
    // With no configuration loaded, the default of a fresh GameConfig applies. Only the value 1
    // lets an interstitial stand in for the video.
    const int rewardNotToInter = config ? config->adRewardNotToInter : ::GameConfig().adRewardNotToInter;
    if (statics().RewardIsReady) {
      if (AdsPresenter* p = AdsManager::presenter()) p->ShowLoading(kLoadingText, 3.f);
      engine::DebugMode::Log(statics().TAG + "ShowRewarded -> Ready");
      // The adapter gets the callback before the network is asked to show, because LocalAdNetwork
      // can report a failed show from inside ShowRewarded, for example in Fail mode.
      self->RewardShow(std::move(callback), placementName, item);
      n->ShowRewarded(placementName);
    } else if (statics().InterIsReady && rewardNotToInter == 1) {
      fallbackToInter = true;
      if (AdsPresenter* p = AdsManager::presenter()) p->ShowLoading(kLoadingText, 3.f);
      engine::DebugMode::Log(statics().TAG + "ShowRewarded -> Not Ready -> InterShow");
      self->InterShow(std::move(callback), placementName, item);
      n->ShowInterstitial(placementName);
      AdsManager::LogEvent("Ad_RewardToInter", {{"placementName", placementName}, {"itemId", item.id.value_or("")}});
    } else {
      engine::Log::Error(statics().TAG + "ShowRewarded -> Not Ready");
      AdsManager::SetStatus(AdType::VideoReward, AdEvent::NotAvailable, placementName, item);
      if (callback) callback(AdEvent::NotAvailable);
      // A refusal starts the retry count afresh and asks for another load, so that a later request
      // may find a video.
      statics().RewardCountTry = 0;
      self->RewardLoad();
    }
  } catch (const std::exception& e) {
    fallbackToInter ? self->InterOnShowFailed("") : self->RewardOnShowFailed("");
    engine::Log::Error(statics().TAG + "ShowRewarded: " + e.what());
  }
}

void MediationAdsHelper::DescribeFields(engine::FieldList<MediationAdsHelper>& f) {
  f.Add("appIdANDROID", &MediationAdsHelper::appIdANDROID);
  f.Add("appIdIPHONE", &MediationAdsHelper::appIdIPHONE);
  f.Add("appIdDesktop", &MediationAdsHelper::appIdDesktop);
}
