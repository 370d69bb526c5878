#pragma once
// The advert facade's vocabulary. The integer values are fixed: they travel to listeners and analytics.
#include <array>

#include "engine/util/EnumNames.h"

enum class AdEvent {
  Fail = -1,
  Load = 0,
  Offer = 1,
  Show = 2,
  Success = 3,
  Click = 4,
  Close = 5,
  Cancel = 6,
  NotInternet = 7,
  NotAvailable = 8,
  NotTimeToShow = 9,
};

enum class AdType { Interstitial = 0, VideoReward = 1, Banner = 2 };

// Which advert network serves: 1 is the mediation network (the local network on this platform).
enum class AdMobile { Direct = 0, Mediation = 1, Third = 2 };

enum class BannerPos { NONE = 0, TOP = 1, BOTTOM = 2 };

constexpr std::array<engine::EnumName<AdEvent>, 11> EnumNames(AdEvent) {
  return {{{AdEvent::Fail, "Fail"},
           {AdEvent::Load, "Load"},
           {AdEvent::Offer, "Offer"},
           {AdEvent::Show, "Show"},
           {AdEvent::Success, "Success"},
           {AdEvent::Click, "Click"},
           {AdEvent::Close, "Close"},
           {AdEvent::Cancel, "Cancel"},
           {AdEvent::NotInternet, "NotInternet"},
           {AdEvent::NotAvailable, "NotAvailable"},
           {AdEvent::NotTimeToShow, "NotTimeToShow"}}};
}

constexpr std::array<engine::EnumName<AdType>, 3> EnumNames(AdType) {
  return {{{AdType::Interstitial, "Interstitial"}, {AdType::VideoReward, "VideoReward"}, {AdType::Banner, "Banner"}}};
}
