// The shops: one button per catalogue item, buying refused without the coins and kept in the save with them,
// equipping saved, and a preview that falls back to the worn item when the shop closes.
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"

#include "core/EventDispatcher.h"
#include "outcome/ResultTestSupport.h"
#include "ui/UIToast.h"

namespace {

// Builds both shops over the shipped catalogues and opens the skin shop, so each test starts with
// Normal worn, Astronaut locked and the state InShop.
class ShopTest : public ResultWorldTest {
 protected:
  void SetUp() override {
    Build();
    skins = PopupSkin::instance();
    weapons = PopupWeapon::instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(weapons, nullptr);
    skins->DoFillData();
    weapons->DoFillData();
    // Buttons are filled one per frame, so the catalogues must be done within these 20 frames
    // before a test looks a button up. A longer catalogue needs more.
    Frames(20);
    skins->Show();
    Run(0.5f);
  }

  // Looks the button up by its item's id and gives null when no filled button carries it. Handles
  // that are empty or have no data yet are passed over.
  UISkinBtn* SkinButton(const std::string& id) const {
    for (const engine::Handle<UISkinBtn>& button : skins->allItems)
      if (button && button->data && button->data->id == id) return button.get();
    return nullptr;
  }
  // Asks for the whole parent chain to be active, so a button inside a closed shop counts as
  // hidden, and so does a part that is null.
  static bool Shown(engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }

  // The result points into the GameData passed in and is valid only as long as the caller keeps
  // that object.
  const SaveData* SavedSkin(const GameData& saved, const std::string& id) const {
    if (!saved.skins) return nullptr;
    for (const SaveData& skin : *saved.skins)
      if (skin.id == id) return &skin;
    return nullptr;
  }

  PopupSkin* skins = nullptr;
  PopupWeapon* weapons = nullptr;
};

TEST_F(ShopTest, EachCatalogueItemHasItsButtonFilledOnePerFrame) {
  EXPECT_EQ(skins->allItems.size(), DataManager::SkinsAsset()->list.size());
  EXPECT_EQ(weapons->allItems.size(), DataManager::WeaponsAsset()->list.size());
  // Compares the pointers, so each button must hold the catalogue's own item and not a copy.
  // Unlocking through a button then changes the item that the catalogue lists.
  for (std::size_t i = 0; i < skins->allItems.size(); ++i)
    EXPECT_EQ(skins->allItems[i]->data, DataManager::SkinsAsset()->list[i]) << "catalogue order";
  UISkinBtn* worn = SkinButton("Normal");
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(Shown(worn->btnEquiped.get()));
  EXPECT_FALSE(Shown(worn->btnGold.get()));
  UISkinBtn* locked = SkinButton("Astronaut");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Shown(locked->btnGold.get()));
  EXPECT_EQ(locked->txtGold->text, "100");
  EXPECT_EQ(locked->txtName->text, "Astronaut");

  // Filling again with the same catalogue reuses the buttons, one per frame.
  std::vector<UISkinBtn*> before;
  // The addresses are kept from before the refill, so a button destroyed and created again in the
  // same place of the list would show up as a different one.
  for (auto& b : skins->allItems) before.push_back(b.get());
  skins->DoFillData();
  Frames(20);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(skins->allItems[i].get(), before[i]);
}

TEST_F(ShopTest, APurchaseIsRefusedWithoutTheCoinsAndSavedWithThem) {
  UISkinBtn* button = SkinButton("Astronaut");
  ASSERT_NE(button, nullptr);
  int bought = 0;
  EventDispatcherExtension::RegisterListener(
      *button, EventID::OnUISkinBuy, EventCallback(this, "record", [&](const EventParam& p) {
        // The event carries a pointer to the item, and As returns a pointer to that or null when
        // the payload has another type, so both levels are tested.
        const SkinData* skin = p.As<const SkinData*>() ? *p.As<const SkinData*>() : nullptr;
        if (skin && skin->id == "Astronaut") ++bought;
      }));
  // One coin short of the price of 100. The press itself still succeeds, because the button stays
  // enabled and the refusal comes from the purchase behind it.
  CoinManager::Add(99);
  ASSERT_TRUE(button->btnGold->Press());
  Frames(1);
  EXPECT_FALSE(button->data->isUnlocked);
  EXPECT_EQ(user->coin, 99);
  EXPECT_EQ(UIToast::instance()->message->text, "Not enough money!");
  EXPECT_EQ(bought, 0);

  // The balance now equals the price exactly, which must be enough and leaves 0.
  CoinManager::Add(1);
  ASSERT_TRUE(button->btnGold->Press());
  Frames(1);
  EXPECT_EQ(user->coin, 0);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(DataManager::CurrentSkin()->id, "Astronaut") << "bought is worn";
  EXPECT_TRUE(Shown(button->btnEquiped.get()));
  EXPECT_FALSE(Shown(SkinButton("Normal")->btnEquiped.get()));

  // Decoded from the file, so these checks fail if the purchase changed only the data in memory.
  std::unique_ptr<GameData> saved = ReadSave();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->user->coin, 0);
  const SaveData* astronaut = SavedSkin(*saved, "Astronaut");
  ASSERT_NE(astronaut, nullptr);
  EXPECT_TRUE(astronaut->isUnlocked);
  EXPECT_TRUE(astronaut->isSelected);

  ASSERT_FALSE(button->btnGold->gameObject().activeInHierarchy()) << "an owned item has no buy button";
  // Called directly because the hidden button can no longer be pressed.
  button->Ins_OnBuy();
  EXPECT_EQ(bought, 1) << "an owned item is not bought twice";
}

TEST_F(ShopTest, EquippingAnOwnedItemIsSaved) {
  CoinManager::Add(100);
  UISkinBtn* astronaut = SkinButton("Astronaut");
  ASSERT_TRUE(astronaut->btnGold->Press());
  // Buying Astronaut also wears it, which is what turns Normal into an owned item with an equip
  // button.
  UISkinBtn* normal = SkinButton("Normal");
  ASSERT_TRUE(Shown(normal->btnEquipe.get()));
  ASSERT_TRUE(normal->btnEquipe->Press());
  EXPECT_EQ(DataManager::CurrentSkin()->id, "Normal");
  std::unique_ptr<GameData> saved = ReadSave();
  ASSERT_NE(saved, nullptr);
  // Both flags are checked, since equipping has to clear the old selection as well as set the new
  // one.
  EXPECT_TRUE(SavedSkin(*saved, "Normal")->isSelected);
  EXPECT_FALSE(SavedSkin(*saved, "Astronaut")->isSelected);
}

TEST_F(ShopTest, ClosingTheShopAfterAPreviewAnnouncesTheWornSkinAgain) {
  std::vector<std::string> announced;
  // Subscribed after the shop has opened, so the list holds only what the preview and the closing
  // announce.
  SkinsAsset::OnChanged().Subscribe(this, "record",
                                    [&](const std::shared_ptr<SkinData>& skin, const SkinsAsset::ItemList&) {
                                      announced.push_back(skin ? skin->id.value_or("") : "");
                                    });
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::InShop);
  // Pressing a locked item's main button previews it without buying it.
  ASSERT_TRUE(SkinButton("Chef")->btnMain->Press());
  EXPECT_EQ(skins->currentData->id, "Chef");
  skins->Hide();
  // The order matters: listeners hear of the preview first and of the worn skin last, so whoever
  // follows the event ends up on Normal.
  EXPECT_EQ(announced, (std::vector<std::string>{"Chef", "Normal"}));
  EXPECT_EQ(DataManager::CurrentSkin()->id, "Normal");
  EXPECT_FALSE(SkinButton("Chef")->data->isUnlocked);
}

}  // namespace
