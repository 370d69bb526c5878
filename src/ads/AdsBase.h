#pragma once
// The common part of every advert network adapter: turns the network's callbacks into the facade's events, retries
// failed loads (three times, 3 s apart on the real clock) and hands the caller's callback its answer at most once.
// `T` is the adapter type; each adapter type has its own statics (readiness and retry counters) in the current
// world. Every network callback is taken over on the main thread before it touches any state. Main thread.
#include <functional>
#include <string>

#include "ads/AdEvent.h"
#include "ads/AdNetwork.h"
#include "data/ItemData.h"
#include "engine/scene/Component.h"

using AdCallback = std::function<void(AdEvent)>;

template <class T>
class AdsBase : public engine::ComponentT<T>, public AdNetworkListener {
 public:
  struct Statics {
    std::string TAG = "[ADS] ";
    engine::Handle<T> instance;
    bool InterIsReady = false;
    bool RewardIsReady = false;
    int InterCountTry = 0;
    int RewardCountTry = 0;
  };
  static Statics& statics();
  static T* instance() { return statics().instance.get(); }

  int interCountMax = 3;
  std::string interPlacement = "DefaultInterstitial";
  ItemData interItem{std::nullopt, std::string("DefaultInterstitial")};
  AdCallback onInterShowSuccess;
  AdEvent interEvent = AdEvent::NotAvailable;
  int rewardCountMax = 3;
  std::string rewardPlacement = "DefaultRewardedVideo";
  ItemData rewardItem{std::nullopt, std::string("DefaultRewardedVideo")};
  AdCallback onRewardShowSuccess;
  AdEvent rewardEvent = AdEvent::NotAvailable;
  bool isInit = false;

  static constexpr float kRetrySeconds = 3.f;

  void Awake() override;
  void OnDestroy() override;

  virtual void RewardInit() {}
  virtual void RewardLoad();
  virtual void RewardOnReady(bool available);
  virtual void RewardOnLoadFailed(const std::string& error);
  virtual void RewardOnShowFailed(const std::string& error);
  virtual void RewardOnShowSuscess();
  virtual void RewardOnClick();
  virtual void RewardOnClose();
  virtual void InterInit() {}
  virtual void InterLoad();
  virtual void InterOnReady(bool ready);
  virtual void InterOnLoadFailed(const std::string& error);
  virtual void InterOnShowFailed(const std::string& error);
  virtual void InterOnShowSuscess();
  virtual void InterOnClick();
  virtual void InterOnClose();
  virtual void InitBanner() {}
  virtual void LoadBanner() {}

  // Record a show request: the callback waits for the advert's outcome; the game is paused meanwhile.
  void RewardShow(AdCallback callback, const std::string& placementName, const ItemData& item);
  void InterShow(AdCallback callback, const std::string& placementName, const ItemData& item);

  // The adapter's network (nullptr when it has none).
  virtual AdNetwork* network() const = 0;
  // Starts the network again after an error that says it lost its initialisation.
  virtual void Reinitialise() {}

  // Network callbacks, from any thread: each is queued for the main thread.
  void NetworkRewardAvailable(bool available) override;
  void NetworkRewarded() override;
  void NetworkRewardLoadFailed(const std::string& error) override;
  void NetworkRewardShowFailed(const std::string& error) override;
  void NetworkRewardClicked() override;
  void NetworkRewardClosed() override;
  void NetworkInterReady(bool ready) override;
  void NetworkInterLoadFailed(const std::string& error) override;
  void NetworkInterShowFailed(const std::string& error) override;
  void NetworkInterShown() override;
  void NetworkInterClicked() override;
  void NetworkInterClosed() override;

 protected:
  // Runs `fn` on the main thread while this adapter still exists.
  void OnMainThread(std::function<void(T&)> fn);
  // A delayed call on the real clock, owned by this adapter.
  void AfterRealSeconds(float seconds, std::function<void()> fn);

 private:
  static void Answer(AdCallback& callback, AdEvent event);
  void Failed(AdType type, const std::string& error, bool load);
};
