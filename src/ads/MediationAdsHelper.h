#pragma once
// The working adapter: the mediation network's rewarded and interstitial formats over an AdNetwork. On this
// platform the network is the LocalAdNetwork on the same object (added when missing). Main thread.
#include <string>

#include "ads/AdsBase.h"
#include "engine/scene/FieldList.h"

class LocalAdNetwork;

class MediationAdsHelper : public AdsBase<MediationAdsHelper> {
 public:
  std::string appIdANDROID;
  std::string appIdIPHONE;
  std::string appIdDesktop = "local";  // the key this platform's network is started with

  static const std::string& AppKeyId();

  // Starts the network and both formats; with an adapter missing, logs TAG + "instance NULL".
  static void Init(bool isDebug);
  // The rewarded request of the facade (the connection was checked there).
  static void ShowRewarded(AdCallback callback, const std::string& placementName, const ItemData& item);

  void RewardInit() override;
  void InterInit() override;
  AdNetwork* network() const override;
  void Reinitialise() override;

  void Awake() override;
  static void DescribeFields(engine::FieldList<MediationAdsHelper>& f);

 private:
  void StartNetwork();
};
