#pragma once
// A weapon's row in the weapon shop (see ShopItemButton).
#include "data/DataManager.h"
#include "data/WeaponData.h"
#include "outcome/ShopItemButton.h"

class UIWeaponBtn : public ShopItemButton<UIWeaponBtn, WeaponData> {
 public:
  static constexpr EventID kBuyEvent = EventID::OnUIWeaponBuy;
  static constexpr const char* kNameKeyPrefix = "weapon_";
  static BaseAsset<WeaponData>* catalogue() { return DataManager::WeaponsAsset(); }
  const Item& currWpData() const { return data; }
};
