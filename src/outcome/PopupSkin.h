#pragma once
// The skin shop (see ShopPopup): 20 pooled buttons; the worn skin is marked from the ids at every fill.
#include "data/SkinData.h"
#include "outcome/ShopPopup.h"
#include "outcome/UISkinBtn.h"

class PopupSkin : public ShopPopup<PopupSkin, UISkinBtn, SkinData> {
 public:
  static constexpr int kPoolSize = 20;
  static constexpr const char* kClickEvent = "skin_click";
  static constexpr bool kRecomputeSelection = true;
};
