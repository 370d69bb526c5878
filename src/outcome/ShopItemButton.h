#pragma once
// One row of a shop: the item's picture (a tap previews it), its price with the buy button while it is locked, the
// equip button while it is owned but not worn, and the "equipped" mark on the one worn. Shared by the skin and the
// weapon shop through Traits: the catalogue, the purchase event and the analytics name of a selection. Buttons are
// pooled copies of one template: they wire their own widgets when they wake, and refill themselves whenever the
// catalogue announces a change while they are enabled. Every unlock and every selection is saved at once.
// Main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "data/BaseAsset.h"
#include "data/DataManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "outcome/CoinManager.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/ShopPicture.h"
#include "ui/UIToast.h"

template <class Self, class T>
class ShopItemButton : public engine::ComponentT<Self> {
 public:
  using Item = std::shared_ptr<T>;
  using Catalogue = BaseAsset<T>;

  engine::Handle<engine::Image> imgMain;
  engine::Handle<engine::Button> btnMain;  // the picture as a button: previews the item
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::Button> btnGold;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Button> btnEquipe;
  engine::Handle<engine::Button> btnEquiped;
  std::function<void(const Item&)> OnSelected = [](const Item&) {};
  Item data;

  void FillData(const Item& item) {
    data = item;
    if (!item) return;
    if (imgMain) {
      engine::Sprite picture = ShopPicture::For(item->id, item->main);
      imgMain->sprite = picture;
      imgMain->color = picture ? glm::vec4(1.f) : ShopPicture::TileColour(item->id);
    }
    if (txtName) txtName->SetText(OutcomeTexts::ItemName(Self::kNameKeyPrefix, *item));
    Show(btnEquipe.get(), item->isUnlocked && !item->isSelected);
    Show(btnEquiped.get(), item->isUnlocked && item->isSelected);
    Show(btnGold.get(), !item->isUnlocked);
    if (txtGold) txtGold->SetText(std::to_string(item->unlockPrice));
  }

  void Ins_OnSelected() {
    if (!data) return;
    if (Catalogue* catalogue = Self::catalogue()) catalogue->SetChanged(data);
    if (OnSelected) OnSelected(data);
  }

  void Ins_OnEquipe() {
    Catalogue* catalogue = Self::catalogue();
    if (!data || !catalogue || !data->isUnlocked) return;
    catalogue->SetCurrent(data);
    DataManager::Save(false);
  }

  void Ins_OnBuy() {
    Catalogue* catalogue = Self::catalogue();
    if (!data || !catalogue || data->isUnlocked || data->unlockType != UnlockType::Gold) return;
    if (CoinManager::totalCoin() < data->unlockPrice) {
      UIToast::ShowNotice(HudTexts::Get(OutcomeTexts::NotEnoughMoney));
      return;
    }
    const Item bought = data;  // the notices below refill this button
    bought->isUnlocked = true;
    catalogue->SetCurrent(bought);
    // The debit saves the game, now with the item owned and worn.
    CoinManager::Add(-bought->unlockPrice);
    EventDispatcherExtension::PostEvent(*this, Self::kBuyEvent, EventParam(static_cast<const T*>(bought.get())));
  }

  void Awake() override {
    Wire(btnMain.get(), &ShopItemButton::Ins_OnSelected);
    Wire(btnGold.get(), &ShopItemButton::Ins_OnBuy);
    Wire(btnEquipe.get(), &ShopItemButton::Ins_OnEquipe);
  }
  void OnEnable() override {
    if (data) FillData(data);  // the catalogue may have changed while the shop was hidden
    Catalogue::OnChanged().Subscribe(this, "ShopItemButton", [this](const Item&, const typename Catalogue::ItemList&) {
      if (data) FillData(data);
    });
  }
  void OnDisable() override { Catalogue::OnChanged().Unsubscribe(this, "ShopItemButton"); }

 private:
  static void Show(engine::Component* part, bool visible) {
    if (part) part->gameObject().SetActive(visible);
  }
  void Wire(engine::Button* button, void (ShopItemButton::*action)()) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this, action] { (this->*action)(); });
  }
};
