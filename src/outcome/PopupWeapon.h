#pragma once
// The weapon shop (see ShopPopup): 10 pooled buttons; the stored selection marks are shown as they are.
#include "data/WeaponData.h"
#include "outcome/ShopPopup.h"
#include "outcome/UIWeaponBtn.h"

class PopupWeapon : public ShopPopup<PopupWeapon, UIWeaponBtn, WeaponData> {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr const char* kClickEvent = "weapon_click";
  static constexpr bool kRecomputeSelection = false;
};
