/*
 * Checks the catalogue behaviour that skins, weapons and stages share: which item is current, how
 * a choice is announced, and how saved records are merged in. Selection lives in two places, the
 * isSelected flags of the items and the catalogue's remembered current item, and many tests make
 * sure that the two agree. Reading Current can itself change flags, so the order of reads and
 * writes matters. Further tests cover the lists for shop and save file, the pricing and the
 * authoring operations.
 */
#include <gtest/gtest.h>

#include "data/BaseAsset.h"
#include "data/DataTestSupport.h"
#include "data/SkinsAsset.h"
#include "data/StagesAsset.h"
#include "data/WeaponsAsset.h"

namespace {

class BaseAssetTest : public WorldTest {
 protected:
  BaseAssetTest() {
    // The prices lie on both sides of the limits 200 and 9000 used below, and one item is unlocked
    // by Ads so that filters by type have something to leave out.
    skins.list = {MakeSkin(0, "Normal", "OF_Normal", UnlockType::Gold, 0),
                  MakeSkin(1, "Chef", "OF_Chef", UnlockType::Gold, 200),
                  MakeSkin(2, "Pirate", "OF_Pirate", UnlockType::Gold, 9000),
                  MakeSkin(3, "Ghost", "OF_Ghost", UnlockType::Ads, 3),
                  MakeSkin(4, "Legend", "OF_Legend", UnlockType::Gold, 20000)};
    // The subscription is made on the class, not on `skins`, and is keyed by the fixture and
    // "changed".
    SkinsAsset::OnChanged().Subscribe(this, "changed",
                                      [this](const SkinsAsset::Item& current, const SkinsAsset::ItemList& unlocked) {
                                        // Tells a notification without an item apart from an item
                                        // without an id, which gives an empty string.
                                        notified.push_back(current ? current->id.value_or("") : "<none>");
                                        lastUnlockedCount = unlocked.size();
                                      });
  }

  SkinsAsset skins;
  std::vector<std::string> notified;
  size_t lastUnlockedCount = 0;
};

TEST_F(BaseAssetTest, CurrentIsTheFirstSelectedUnlockedItemElseTheFirstItem) {
  skins.list[2]->isSelected = true;  // selected but locked: not taken
  skins.list[3]->isSelected = true;
  skins.list[3]->isUnlocked = true;
  EXPECT_EQ(skins.Current(), skins.list[3]);

  SkinsAsset none;
  none.list = {MakeSkin(0, "A", "OF_A", UnlockType::Gold, 0), MakeSkin(1, "B", "OF_B", UnlockType::Gold, 0)};
  // With nothing selected the first item is taken, and reading Current marks it selected and
  // unlocked. An empty catalogue has no such fallback and gives null.
  EXPECT_EQ(none.Current(), none.list[0]);
  EXPECT_TRUE(none.list[0]->isSelected);
  EXPECT_TRUE(none.list[0]->isUnlocked);
  EXPECT_TRUE(SkinsAsset().Current() == nullptr);
}

// Three calls give two notifications, as the repeated one is ignored. SetChanged notifies as well
// but leaves the current item alone, which is what a preview needs.
TEST_F(BaseAssetTest, SettingCurrentMovesTheSelectionAndNotifiesOnce) {
  skins.list[1]->isUnlocked = true;
  skins.SetCurrent(skins.list[1]);
  skins.SetCurrent(skins.list[1]);  // already current: nothing
  skins.SetCurrent(skins.list[3]);
  EXPECT_FALSE(skins.list[1]->isSelected);
  EXPECT_TRUE(skins.list[3]->isSelected);
  EXPECT_EQ(notified, (std::vector<std::string>{"Chef", "Ghost"}));
  skins.SetChanged(skins.list[2]);  // a preview: current stays
  EXPECT_EQ(skins.Current(), skins.list[3]);
  EXPECT_EQ(notified.back(), "Pirate");
  // Only Chef was unlocked by the test; making Ghost current has not unlocked it.
  EXPECT_EQ(lastUnlockedCount, 1u);
}

// Normal, Chef, Pirate, Ghost; the items at `shippedSelected` come unlocked and selected.
SkinsAsset FourSkins(const std::vector<size_t>& shippedSelected) {
  // Builds new items on every call, so the flags set by one case do not reach the next.
  SkinsAsset catalogue;
  catalogue.list = {
      MakeSkin(0, "Normal", "OF_Normal", UnlockType::Gold, 0), MakeSkin(1, "Chef", "OF_Chef", UnlockType::Gold, 200),
      MakeSkin(2, "Pirate", "OF_Pirate", UnlockType::Gold, 9000), MakeSkin(3, "Ghost", "OF_Ghost", UnlockType::Ads, 3)};
  for (size_t i : shippedSelected) catalogue.list[i]->isUnlocked = catalogue.list[i]->isSelected = true;
  return catalogue;
}

// Reads the flags directly, because asking Current could settle the selection and hide a second
// selected item.
std::vector<size_t> SelectedPositions(const SkinsAsset& catalogue) {
  std::vector<size_t> selected;
  for (size_t i = 0; i < catalogue.list.size(); ++i)
    if (catalogue.list[i]->isSelected) selected.push_back(i);
  return selected;
}

// Whatever the catalogue ships, SetCurrent must leave the target as the sole selected item.
// Shipping 2 and choosing 0, for instance, has to clear 2 although Current was never read.
TEST_F(BaseAssetTest, AfterAnySetCurrentExactlyOneItemIsSelected) {
  struct Case {
    const char* what;
    std::vector<size_t> shippedSelected;  // unlocked and selected in the catalogue
    bool readCurrentFirst;
    size_t target;
  };
  const Case cases[] = {
      {"before the first read of Current, another item shipped selected", {2}, false, 0},
      {"several shipped selected", {1, 2, 3}, false, 0},
      {"the lazily settled current made current again", {1, 3}, true, 1},
      {"a selected item made current", {1, 3}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinsAsset catalogue = FourSkins(c.shippedSelected);
    // Makes item 1 the remembered current while item 3 is still flagged. Setting item 1 again
    // changes nothing about the current item, yet the stray flag must go.
    if (c.readCurrentFirst) catalogue.Current();
    catalogue.SetCurrent(catalogue.list[c.target]);
    EXPECT_EQ(SelectedPositions(catalogue), std::vector<size_t>{c.target});
    EXPECT_EQ(catalogue.Current(), catalogue.list[c.target]);
  }
}

TEST_F(BaseAssetTest, ListsForTheShopAndTheSaveFile) {
  skins.list[0]->isUnlocked = true;
  skins.list[1]->isUnlocked = true;
  skins.list[1]->unlockPrice = -1;  // unlocked but hidden from the unlocked list
  skins.list[2]->unlockPay = 2;     // locked but saved
  skins.list[0]->count = 6;
  // Chef is unlocked too, but its price of -1 keeps it out.
  EXPECT_EQ(skins.unlockedList(), (SkinsAsset::ItemList{skins.list[0]}));
  std::vector<SaveData> saved = skins.itemSaveList();
  // Normal and Chef are saved because they are unlocked, Pirate because something was already paid
  // towards it. Ghost and Legend have neither and are left out.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].id, skins.list[0]->id);
  EXPECT_EQ(saved[0].count, 6);
  EXPECT_EQ(saved[2].unlockPay, 2);
  EXPECT_EQ(saved[2].unlockType, UnlockType::Star) << "other members keep the record's defaults";
  EXPECT_EQ(saved[2].unlockPrice, 1);
  EXPECT_FALSE(saved[2].name.has_value());
  // The limit is inclusive: Pirate at exactly 9000 is listed and Legend at 20000 is not. Ghost
  // shows that the type plays no part.
  EXPECT_EQ(skins.GetNotUnlockedList(9000), (SkinsAsset::ItemList{skins.list[2], skins.list[3]}));
}

// A saved false does not take back an unlock, while the count is copied from the record. That way
// an item the catalogue gives away stays available to players with an older save.
TEST_F(BaseAssetTest, MergingSavedItemsOnlyEverSetsFlags) {
  skins.list[1]->isUnlocked = true;
  SaveData chef;
  chef.id = "Chef";  // saved as locked and unselected: the catalogue's unlock stays
  chef.count = 3;
  SaveData pirate;
  pirate.id = "Pirate";
  pirate.isUnlocked = true;
  pirate.isSelected = true;
  pirate.unlockPay = 4;
  // Matches no item of the catalogue and must be passed over without disturbing the others.
  SaveData unknown;
  unknown.id = "Removed";
  unknown.isUnlocked = true;
  skins.ConvertToData({chef, pirate, unknown});
  EXPECT_TRUE(skins.list[1]->isUnlocked);
  EXPECT_EQ(skins.list[1]->count, 3);
  EXPECT_TRUE(skins.list[2]->isUnlocked);
  EXPECT_TRUE(skins.list[2]->isSelected);
  EXPECT_EQ(skins.list[2]->unlockPay, 4);
}

TEST_F(BaseAssetTest, MergingLeavesOneItemSelectedAndTheSavedChoiceWins) {
  struct Case {
    const char* what;
    std::vector<size_t> shippedSelected;  // unlocked and selected in the catalogue
    std::vector<const char*> savedSelected;
    int expectedCount;
    size_t kept;
  };
  // The count tells how many items the save selected, and `kept` is the position that stays
  // selected. In the second case the save names Ghost before Pirate, but Pirate comes first in the
  // catalogue, so 2 is kept. In the third the save selects none, so the count is 0 and the first
  // shipped choice, 1, remains.
  const Case cases[] = {
      {"the save selects one, the catalogue ships another", {1}, {"Pirate"}, 1, 2},
      {"a damaged save selects two: the first in catalogue order", {}, {"Ghost", "Pirate"}, 2, 2},
      {"the save selects none, the catalogue ships two", {3, 1}, {}, 0, 1},
      {"one selected in all", {}, {"Ghost"}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinsAsset catalogue = FourSkins(c.shippedSelected);
    std::vector<SaveData> saved;
    for (const char* id : c.savedSelected) {
      SaveData record;
      record.id = id;
      record.isUnlocked = record.isSelected = true;
      saved.push_back(record);
      saved.push_back(record);  // a repeated record counts once
    }
    EXPECT_EQ(catalogue.ConvertToData(saved), c.expectedCount);
    EXPECT_EQ(SelectedPositions(catalogue), std::vector<size_t>{c.kept});
    EXPECT_EQ(catalogue.Current(), catalogue.list[c.kept]);
  }

  // The same rule for stages, whose records have their own type: the saved Stage_01 replaces the
  // shipped Stage_00.
  StagesAsset stages;
  stages.list = {MakeStage(0, "Stage_00", true), MakeStage(1, "Stage_01", true)};
  stages.list[0]->isSelected = true;
  StageData played;
  played.id = "Stage_01";
  played.isUnlocked = played.isSelected = true;
  EXPECT_EQ(stages.ConvertToData(std::vector<StageData>{played}), 1);
  EXPECT_FALSE(stages.list[0]->isSelected);
  EXPECT_EQ(stages.Current(), stages.list[1]);
}

TEST_F(BaseAssetTest, PricingFollowsTheCataloguesParameters) {
  struct Case {
    UnlockType type;
    std::vector<int> prices;
  };
  // All passes run on the same catalogue, so each one has to overwrite the prices of the pass
  // before. The price depends on the position in the list; for Star it is twice the position: 0,
  // 2, 4, 6, 8.
  for (const Case& c : {Case{UnlockType::Gold, {100, 100, 200, 300, 300}}, Case{UnlockType::Ads, {3, 3, 5, 5, 5}},
                        Case{UnlockType::Star, {0, 2, 4, 6, 8}}}) {
    skins.UpdateCost(c.type);
    std::vector<int> prices;
    for (const auto& s : skins.list) prices.push_back(s->unlockPrice);
    EXPECT_EQ(prices, c.prices) << UnlockTypeName(c.type);
    // Repricing also resets the locks, leaving the first item open and the second closed.
    EXPECT_TRUE(skins.list[0]->isUnlocked);
    EXPECT_FALSE(skins.list[1]->isUnlocked);
  }
  log.ExpectContaining(engine::LogLevel::Info, "UPDATE COST");
}

TEST_F(BaseAssetTest, AuthoringOperations) {
  skins.list[1]->name = "Chef's Hat";
  skins.list[3]->name = "Chefs Hat";
  // The apostrophe is dropped and the space becomes an underscore, so both names give the same id.
  // Each of the two items is reported with its position.
  log.Expect(engine::LogLevel::Error, "1 Chefs_Hat is Duplicated");
  log.Expect(engine::LogLevel::Error, "3 Chefs_Hat is Duplicated");
  skins.UpdateIdByName();
  EXPECT_EQ(skins.list[1]->id, std::optional<std::string>("Chefs_Hat"));

  skins.UnlockAll();
  for (const auto& s : skins.list) EXPECT_TRUE(s->isUnlocked);
  // The second call works as a toggle: with everything unlocked it locks the items again, except
  // the first.
  skins.UnlockAll();
  EXPECT_TRUE(skins.list[0]->isUnlocked);
  EXPECT_FALSE(skins.list[4]->isUnlocked);

  skins.list[2]->count = 5;
  skins.list[2]->isSelected = true;
  skins.current = skins.list[2];
  skins.ResetData();
  EXPECT_EQ(skins.current, nullptr);
  EXPECT_EQ(skins.list[2]->count, 0);
  EXPECT_FALSE(skins.list[2]->isSelected);

  // Gold items priced up to 200, never the one returned last time.
  EXPECT_EQ(skins.GetCanUnlock(UnlockType::Gold, 200, false), skins.list[1]);
  // Chef was the only match and has just been returned, so nothing is left to offer.
  EXPECT_EQ(skins.GetCanUnlock(UnlockType::Gold, 200, false), nullptr);
  // The search starts after the given position: from 1 it finds Pirate, whose 9000 still fits the
  // limit. From 3 only Legend follows, which is not an Ads item, so the result is null.
  EXPECT_EQ(skins.GetNext(UnlockType::Gold, 1, 9000), skins.list[2]);
  EXPECT_EQ(skins.GetNext(UnlockType::Ads, 3, 9000), nullptr);
}

}  // namespace
