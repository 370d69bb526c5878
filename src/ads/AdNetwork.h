#pragma once
// What an advert network offers the adapter, and the callbacks it reports through. A network may call back from any
// thread; the adapter moves every callback to the main thread before it touches the game.
#include <string>

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void NetworkRewardAvailable(bool available) = 0;
  virtual void NetworkRewarded() = 0;  // the video was watched to its end
  virtual void NetworkRewardLoadFailed(const std::string& error) = 0;
  virtual void NetworkRewardShowFailed(const std::string& error) = 0;
  virtual void NetworkRewardClicked() = 0;
  virtual void NetworkRewardClosed() = 0;
  virtual void NetworkInterReady(bool ready) = 0;
  virtual void NetworkInterLoadFailed(const std::string& error) = 0;
  virtual void NetworkInterShowFailed(const std::string& error) = 0;
  virtual void NetworkInterShown() = 0;
  virtual void NetworkInterClicked() = 0;
  virtual void NetworkInterClosed() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Starts the network with the app key; later callbacks go to `listener` (which must outlive the network's use).
  virtual void Init(const std::string& appKey, AdNetworkListener& listener) = 0;
  virtual bool IsRewardedAvailable() const = 0;
  // Asks for a rewarded video when none is loaded or loading; the answer comes as available or load-failed.
  virtual void LoadRewarded() = 0;
  virtual void ShowRewarded(const std::string& placement) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void DestroyBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};
