#pragma once
// The advert network of this platform: no advert service exists here, so a rewarded "video" is a card drawn over
// the game with a countdown and a close button. Loads take `loadSeconds`, a shown card counts `countdownSeconds`
// down, both on the real clock (the game clock is stopped while an advert covers it). What happens is chosen by
// AdsBehaviour. With a card view the player closes the card; without one (headless) the card closes itself as soon
// as its countdown ends, or half-way in early-close mode. Lives on the adapter's object; calls back on the main
// thread from its Update.
#include <optional>
#include <string>

#include "ads/AdCardView.h"
#include "ads/AdNetwork.h"
#include "ads/AdsBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class LocalAdNetwork : public engine::ComponentT<LocalAdNetwork>, public AdNetwork {
 public:
  AdsBehaviour behaviour = AdsBehaviourSetting::Get();
  float loadSeconds = 1.f;
  float countdownSeconds = 5.f;
  engine::Handle<engine::Component> cardView;  // a component that is an AdCardView; may be absent

  void Init(const std::string& appKey, AdNetworkListener& listener) override;
  bool IsRewardedAvailable() const override { return reward_.state == Load::Ready; }
  void LoadRewarded() override;
  void ShowRewarded(const std::string& placement) override;
  bool IsInterstitialReady() const override { return inter_.state == Load::Ready; }
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void DestroyBanner() override {}
  void OnApplicationPause(bool paused) override { appPaused_ = paused; }

  // The card's close button.
  void PressClose();
  bool showing() const { return card_.has_value(); }
  const AdCard* card() const { return card_ ? &*card_ : nullptr; }
  const std::string& appKey() const { return appKey_; }
  int loadsStarted(bool rewarded) const { return rewarded ? rewardLoads_ : interLoads_; }

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Load { Idle, Loading, Ready };
  struct Unit {
    Load state = Load::Idle;
    float timeLeft = 0.f;
  };
  AdNetworkListener* listener() const;
  AdCardView* view() const;
  void StartLoad(Unit& unit);
  void FinishLoad(bool rewarded);
  void Show(bool rewarded, const std::string& placement);
  void Close();

  std::string appKey_;
  engine::Handle<engine::Component> listener_;
  Unit reward_, inter_;
  std::optional<AdCard> card_;
  bool cardRewardGiven_ = false;
  bool firstRewardLoad_ = true;
  bool appPaused_ = false;
  int rewardLoads_ = 0;
  int interLoads_ = 0;
};
