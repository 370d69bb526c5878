#pragma once
// The one facade every advert goes through: picks the configured network, checks the connection, falls back to a
// ready interstitial when no rewarded video is loaded, pauses the game while an advert covers it and reports every
// advert event to one listener list. Interstitial requests are answered without showing anything; no banner is
// shown. One scene component; its "static" state lives in the current world. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdsBase.h"
#include "ads/AdsPresenter.h"
#include "data/ItemData.h"
#include "data/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/util/AnalyticsSink.h"

class AdsManager : public engine::ComponentT<AdsManager> {
 public:
  using AdsDelegate = ListenerList<AdType, AdEvent, const std::string&, const ItemData&>;

  AdMobile adNetWork = AdMobile::Mediation;
  float bannerHeight = 68.f;
  bool isDebug = false;

  static AdsManager* instance();
  // Rewarded videos watched to the end since start.
  static int AdVideoRewardedCount();
  static bool IsInit();
  static AdsDelegate& OnStateChanged();

  // Starts the configured network once (the loading sequence calls it).
  void Init();

  // A rewarded video; the answer arrives through onSuccess (may be empty). Grant a reward only on Success.
  static void ShowVideoReward(AdCallback onSuccess, const std::string& placementName, const ItemData& item);
  // Answers at once (NotTimeToShow) and shows nothing.
  static void ShowInterstitial(AdCallback onSuccess, const std::string& placementName, const ItemData& item);
  static bool IsTimeToShowAds() { return false; }
  static bool VideoRewaredIsReady();
  static bool IsConnected();

  // Every advert event from the adapters: busy flag, counters, attribution, listeners, debug line.
  static void SetStatus(AdType type, AdEvent event, const std::string& placementName, const ItemData& item);
  // The toast a caller shows after a rewarded attempt.
  static void ShowNotice(AdEvent event);
  static void ShowNoticeOnLoading();
  // Pauses the game clock and the music while an advert covers the game. Resuming undoes only a pause this
  // facade made: the time scale it found comes back, and music plays again only if it was playing.
  static void PauseApp(bool pause);
  static bool pausedByAdvert();
  static void DestroyBanner();
  static void LogAttribution(AdType type, AdEvent event, const std::string& placement);

  // The screens module's toasts and popup (absent: nothing is shown).
  static void SetPresenter(std::shared_ptr<AdsPresenter> presenter);
  static AdsPresenter* presenter();
  // An analytics event, its name normalised as every analytics name is.
  static void LogEvent(const std::string& name, const engine::AnalyticsValues& values = {});
  // The advert analytics and attribution events sent in this world.
  static engine::AnalyticsSink& analytics();
  static engine::AnalyticsSink& attribution();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  static void DescribeFields(engine::FieldList<AdsManager>& f);
  // Makes the advert components loadable from templates.
  static void RegisterComponents();
};
