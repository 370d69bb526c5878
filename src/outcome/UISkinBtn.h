#pragma once
// A skin's row in the skin shop (see ShopItemButton).
#include "data/DataManager.h"
#include "data/SkinData.h"
#include "outcome/ShopItemButton.h"

class UISkinBtn : public ShopItemButton<UISkinBtn, SkinData> {
 public:
  static constexpr EventID kBuyEvent = EventID::OnUISkinBuy;
  static constexpr const char* kNameKeyPrefix = "skin_";
  static BaseAsset<SkinData>* catalogue() { return DataManager::SkinsAsset(); }
};
