#pragma once
// The adapter of the first network. It has no SDK on this platform: it loads nothing and answers every show with
// NotAvailable, so no reward is ever granted without an advert having been watched.
#include "ads/AdsBase.h"

class DirectAdsHelper : public AdsBase<DirectAdsHelper> {
 public:
  static void Init();
  static void ShowRewarded(AdCallback callback, const std::string& placementName, const ItemData& item);
  AdNetwork* network() const override { return nullptr; }
};
