/*
 * Carries an advert from request to outcome for each adapter type. A show request stores the
 * caller's callback, reports the status and pauses the game; network callbacks are then queued to
 * the main thread, where the handlers update the per-type readiness flags and retry counters, tell
 * AdsManager and answer the caller. Load and show failures of both advert kinds meet in Failed,
 * which also resumes the game and schedules retries. Closing an advert resumes the game and asks
 * for the next one.
 */
#include "ads/AdsBase.h"

#include "ads/AdsManager.h"
#include "ads/DirectAdsHelper.h"
#include "ads/MediationAdsHelper.h"
#include "core/MainThreadDispatcher.h"
#include "data/DataStatics.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/DebugMode.h"
#include "engine/util/Log.h"
#include "engine/util/StringUtil.h"

template <class T>
typename AdsBase<T>::Statics& AdsBase<T>::statics() {
  return DataStatics<Statics>();
}

template <class T>
void AdsBase<T>::Awake() {
  statics().instance = engine::Handle<T>(static_cast<T*>(this));
}

// Clears the registration only when it is still this adapter's, so destroying an old adapter does
// not unregister a newer one.
template <class T>
void AdsBase<T>::OnDestroy() {
  if (statics().instance.get() == this) statics().instance.reset();
}

template <class T>
void AdsBase<T>::OnMainThread(std::function<void(T&)> fn) {
  // May run on the network's thread: only the adapter's life block is copied here; the adapter is looked up (and
  // skipped when gone) on the main thread.
  std::shared_ptr<engine::LifeBlock> life = this->lifeBlock();
  auto run = [life = std::move(life), fn = std::move(fn)] {
    if (T* adapter = engine::Handle<T>::FromBlock(life).get()) fn(*adapter);
  };
  if (MainThreadDispatcher::Exists()) {
    // The queue takes a copy of the closure, which holds the life block and not the adapter, so
    // waiting in the queue does not keep the adapter alive.
    MainThreadDispatcher::Instance().Enqueue(std::function<void()>(run));
  } else {
    run();  // a scene without the queue (tools): the local network calls from the main thread
  }
}

// The functions passed in capture a raw this, so the handle is checked before each one runs; a
// call that comes due after the adapter is gone does nothing. SetUpdate(true) keeps the delay on
// real time, which matters because an advert pauses the game.
template <class T>
void AdsBase<T>::AfterRealSeconds(float seconds, std::function<void()> fn) {
  engine::Handle<T> self(static_cast<T*>(this));
  auto guarded = [self, fn = std::move(fn)] {
    if (self) fn();
  };
  this->world().tweens().DelayedCall(seconds, std::move(guarded)).SetUpdate(true).SetTarget(this);
}

// The callback is moved out and the slot emptied before the call. A second outcome for the same
// advert then finds nothing to call, and a callback that requests another advert can store a new
// one without having it wiped on return.
template <class T>
void AdsBase<T>::Answer(AdCallback& callback, AdEvent event) {
  AdCallback pending = std::move(callback);
  callback = nullptr;
  if (pending) pending(event);
}

// Only records the request and pauses; the network's own show call is not made here. The load
// retry count starts again from 0, and the event stays Show until an outcome or the close handler
// changes it.
template <class T>
void AdsBase<T>::RewardShow(AdCallback callback, const std::string& placementName, const ItemData& item) {
  rewardEvent = AdEvent::Show;
  statics().RewardCountTry = 0;
  rewardPlacement = placementName;
  rewardItem = item;
  onRewardShowSuccess = std::move(callback);
  AdsManager::SetStatus(AdType::VideoReward, AdEvent::Show, rewardPlacement, rewardItem);
  AdsManager::PauseApp(true);
}

template <class T>
void AdsBase<T>::InterShow(AdCallback callback, const std::string& placementName, const ItemData& item) {
  interEvent = AdEvent::Show;
  statics().InterCountTry = 0;
  interPlacement = placementName;
  interItem = item;
  onInterShowSuccess = std::move(callback);
  AdsManager::SetStatus(AdType::Interstitial, AdEvent::Show, interPlacement, interItem);
  AdsManager::PauseApp(true);
}

// A set ready flag ends the call after the status report. Otherwise the network is asked first,
// and a load is requested only if it has no video at hand. Without a network just the status is
// reported.
template <class T>
void AdsBase<T>::RewardLoad() {
  AdsManager::SetStatus(AdType::VideoReward, AdEvent::Load, rewardPlacement, rewardItem);
  if (statics().RewardIsReady) return;
  if (AdNetwork* n = network()) {
    statics().RewardIsReady = n->IsRewardedAvailable();
    if (!statics().RewardIsReady) n->LoadRewarded();
  }
}

// Unlike RewardLoad, this does not rely on the stored flag but asks the network on every call.
template <class T>
void AdsBase<T>::InterLoad() {
  AdsManager::SetStatus(AdType::Interstitial, AdEvent::Load, interPlacement, interItem);
  if (AdNetwork* n = network()) {
    statics().InterIsReady = n->IsInterstitialReady();
    if (!statics().InterIsReady) n->LoadInterstitial();
  }
}

// Either answer, available or not, clears the retry count.
template <class T>
void AdsBase<T>::RewardOnReady(bool available) {
  statics().RewardIsReady = available;
  statics().RewardCountTry = 0;
  engine::DebugMode::Log(statics().TAG + "RewardOnReady " + (available ? "True" : "False"));
}

template <class T>
void AdsBase<T>::RewardOnShowSuscess() {
  rewardEvent = AdEvent::Success;
  AdsManager::SetStatus(AdType::VideoReward, AdEvent::Success, rewardPlacement, rewardItem);
  engine::DebugMode::Log(statics().TAG + "RewardOnShowSuscess " + rewardPlacement);
  // The answer is given a quarter of a second later. If the close arrives sooner, RewardOnClose
  // answers first and this call finds the slot empty, so the reward is paid once.
  AfterRealSeconds(0.25f, [this] { Answer(onRewardShowSuccess, rewardEvent); });
}

template <class T>
void AdsBase<T>::RewardOnClick() {
  AdsManager::SetStatus(AdType::VideoReward, AdEvent::Click, rewardPlacement, rewardItem);
}

template <class T>
void AdsBase<T>::RewardOnClose() {
  // A closed advert without its reward leaves the caller unanswered: only a completed one pays.
  if (rewardEvent == AdEvent::Success && onRewardShowSuccess) Answer(onRewardShowSuccess, AdEvent::Success);
  // Runs half a second after the close and reads the event at that moment. An event already back
  // at Load skips the request for the next video.
  AfterRealSeconds(0.5f, [this] {
    AdsManager::SetStatus(AdType::VideoReward, AdEvent::Close, rewardPlacement, rewardItem);
    AdsManager::PauseApp(false);
    if (rewardEvent != AdEvent::Load) {
      rewardEvent = AdEvent::Load;
      RewardLoad();
    }
  });
}

// Shared by load and show failures of both kinds. The flag is cleared, the game resumed and the
// caller answered before the retry limit is looked at, so a waiting caller hears Fail even when no
// further attempt follows.
template <class T>
void AdsBase<T>::Failed(AdType type, const std::string& error, bool load) {
  const bool rewarded = type == AdType::VideoReward;
  AdsManager::SetStatus(type, AdEvent::Fail, rewarded ? rewardPlacement : interPlacement,
                        rewarded ? rewardItem : interItem);
  (rewarded ? statics().RewardIsReady : statics().InterIsReady) = false;
  AdsManager::PauseApp(false);
  Answer(rewarded ? onRewardShowSuccess : onInterShowSuccess, AdEvent::Fail);

  int& counter = rewarded ? statics().RewardCountTry : statics().InterCountTry;
  const int maximum = rewarded ? rewardCountMax : interCountMax;
  // The count is compared before it is raised: with a maximum of 3, failures that find 0, 1 or 2
  // each schedule a retry, and one that finds 3 stops here. A ready report or a new show request
  // sets it back to 0.
  if (load && counter >= maximum) return;
  // An empty error skips the analytics event, the log line and the restart, but the retry below
  // still happens.
  if (!error.empty()) {
    // Matches any letter case, so "Not Initialized" restarts the network before the next attempt
    // is scheduled.
    if (engine::ToLower(error).find("init") != std::string::npos) Reinitialise();
    // A rewarded load failure, for example, becomes ad_VideoReward_load_failed.
    const std::string name =
        std::string("ad_") + (rewarded ? "VideoReward" : "Interstitial") + (load ? "_load_failed" : "_show_failed");
    AdsManager::LogEvent(name, {{"errorCode", std::int64_t{-1}}, {"errorDescription", error}, {"error", error}});
    std::string line = statics().TAG;
    if (load) {
      line += std::string(rewarded ? "RewardOnLoadFailed" : "InterOnShowFailed") + " Error: " + error +
              " re-trying in 3 seconds " + std::to_string(counter) + "/" + std::to_string(maximum);
    } else {
      line += std::string(rewarded ? "RewardOnShowFailed" : "InterOnShowFailed") + " Error: " + error;
    }
    engine::DebugMode::Log(line);
  }
  // A failed show does not count towards the retry limit. An interstitial asks for its next advert
  // at once; a rewarded one requests nothing here.
  if (!load) {
    if (!rewarded) InterLoad();
    return;
  }
  ++counter;
  AfterRealSeconds(kRetrySeconds, [this, rewarded] { rewarded ? RewardLoad() : InterLoad(); });
}

template <class T>
void AdsBase<T>::RewardOnLoadFailed(const std::string& error) {
  Failed(AdType::VideoReward, error, true);
}

template <class T>
void AdsBase<T>::RewardOnShowFailed(const std::string& error) {
  Failed(AdType::VideoReward, error, false);
}

template <class T>
void AdsBase<T>::InterOnReady(bool ready) {
  statics().InterIsReady = ready;
  statics().InterCountTry = 0;
  engine::DebugMode::Log(statics().TAG + "InterOnReady " + (ready ? "True" : "False"));
}

template <class T>
void AdsBase<T>::InterOnLoadFailed(const std::string& error) {
  Failed(AdType::Interstitial, error, true);
}

template <class T>
void AdsBase<T>::InterOnShowFailed(const std::string& error) {
  Failed(AdType::Interstitial, error, false);
}

// Runs when the network reports the interstitial as shown, so the caller is answered while the
// advert may still be open, and the answer in InterOnClose then finds an empty slot.
template <class T>
void AdsBase<T>::InterOnShowSuscess() {
  interEvent = AdEvent::Success;
  engine::DebugMode::Log(statics().TAG + "InterOnShowSuscess: " + interPlacement);
  Answer(onInterShowSuccess, AdEvent::Success);
  AdsManager::SetStatus(AdType::Interstitial, AdEvent::Success, interPlacement, interItem);
}

template <class T>
void AdsBase<T>::InterOnClick() {
  AdsManager::SetStatus(AdType::Interstitial, AdEvent::Click, interPlacement, interItem);
}

template <class T>
void AdsBase<T>::InterOnClose() {
  engine::DebugMode::Log(statics().TAG + "InterOnClose: " + interPlacement);
  // Has an effect only if no earlier outcome answered the caller. It must come before the event is
  // set to Load, because the current event is what the caller receives.
  Answer(onInterShowSuccess, interEvent);
  AdsManager::SetStatus(AdType::Interstitial, AdEvent::Close, interPlacement, interItem);
  interEvent = AdEvent::Load;
  InterLoad();
  AdsManager::PauseApp(false);
}

// Every callback of the network is taken over on the main thread, not only the ones that touch the game visibly.
template <class T>
void AdsBase<T>::NetworkRewardAvailable(bool available) {
  OnMainThread([available](T& a) { a.RewardOnReady(available); });
}
template <class T>
void AdsBase<T>::NetworkRewarded() {
  OnMainThread([](T& a) { a.RewardOnShowSuscess(); });
}
template <class T>
void AdsBase<T>::NetworkRewardLoadFailed(const std::string& error) {
  // The error text is captured by value, since the queued call may run after the network's string
  // is gone.
  OnMainThread([error](T& a) { a.RewardOnLoadFailed(error); });
}
template <class T>
void AdsBase<T>::NetworkRewardShowFailed(const std::string& error) {
  OnMainThread([error](T& a) { a.RewardOnShowFailed(error); });
}
template <class T>
void AdsBase<T>::NetworkRewardClicked() {
  OnMainThread([](T& a) { a.RewardOnClick(); });
}
template <class T>
void AdsBase<T>::NetworkRewardClosed() {
  OnMainThread([](T& a) { a.RewardOnClose(); });
}
template <class T>
void AdsBase<T>::NetworkInterReady(bool ready) {
  OnMainThread([ready](T& a) { a.InterOnReady(ready); });
}
template <class T>
void AdsBase<T>::NetworkInterLoadFailed(const std::string& error) {
  OnMainThread([error](T& a) { a.InterOnLoadFailed(error); });
}
template <class T>
void AdsBase<T>::NetworkInterShowFailed(const std::string& error) {
  OnMainThread([error](T& a) { a.InterOnShowFailed(error); });
}
template <class T>
void AdsBase<T>::NetworkInterShown() {
  OnMainThread([](T& a) { a.InterOnShowSuscess(); });
}
template <class T>
void AdsBase<T>::NetworkInterClicked() {
  OnMainThread([](T& a) { a.InterOnClick(); });
}
template <class T>
void AdsBase<T>::NetworkInterClosed() {
  OnMainThread([](T& a) { a.InterOnClose(); });
}

// The member bodies are defined in this source file, so each adapter type has to be instantiated
// here; another adapter without such a line would fail to link.
template class AdsBase<MediationAdsHelper>;
template class AdsBase<DirectAdsHelper>;
