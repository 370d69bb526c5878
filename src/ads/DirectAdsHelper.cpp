/*
 * Answers a rewarded request at once with NotAvailable, first as an event through
 * AdsManager::SetStatus, then through the caller's callback, which may be empty.
 */
#include "ads/DirectAdsHelper.h"

#include "ads/AdsManager.h"
#include "engine/util/DebugMode.h"

void DirectAdsHelper::Init() { statics().TAG = "[ADS][Direct] "; }

void DirectAdsHelper::ShowRewarded(AdCallback callback, const std::string& placementName, const ItemData& item) {
  engine::DebugMode::Log(statics().TAG + "ShowRewarded -> no network on this platform");
  AdsManager::SetStatus(AdType::VideoReward, AdEvent::NotAvailable, placementName, item);
  if (callback) callback(AdEvent::NotAvailable);
}
