#pragma once
// The generic content catalogue (stages, skins, weapons): the ordered items, their pricing parameters and the
// current item. Items are shared records: the live catalogue the DataManager builds at load holds the authored
// records themselves, so progress changes them in memory. OnChanged is per item kind and per world. Main thread.
#include <memory>
#include <optional>
#include <vector>

#include "data/ListenerList.h"
#include "data/SaveData.h"
#include "data/UnlockType.h"

template <class T>
class BaseAsset {
 public:
  using Item = std::shared_ptr<T>;
  using ItemList = std::vector<Item>;
  // (the current or previewed item, the unlocked items)
  using DataChangedDelegate = ListenerList<const Item&, const ItemList&>;

  int unlockCoinBase = 100;
  float unlockCoinScale = 1.f;
  int unlockCoinMax = 300;
  int unlockAdsBase = 3;
  float unlockAdsScale = 1.f;
  int unlockAdsMax = 5;
  int unlockLevelBase = 3;
  float unlockLevelScale = 3.f;
  int unlockStarBase = 1;
  float unlockStarScale = 0.5f;
  bool useRandom = false;
  Item current;
  ItemList list;
  Item lastCheck;

  virtual ~BaseAsset() = default;

  static DataChangedDelegate& OnChanged();

  // The current item, settled lazily: the first selected and unlocked item, else the first item (then marked
  // unlocked and selected).
  Item Current();
  // Makes value current and the only selected item, then notifies OnChanged (no notice when it already was current).
  void SetCurrent(const Item& value);
  // Notifies OnChanged with data without changing the current item (shop previews, announcing the loaded item).
  void SetChanged(const Item& data);

  // Unlocked items with a price of at least 0, in catalogue order.
  ItemList unlockedList() const;
  // New records (id, flags, count, unlockPay) of the items that are unlocked or have unlockPay above 0.
  std::vector<SaveData> itemSaveList() const;
  // Merges saved skins or weapons: counters copied, flags only ever set. Unknown ids are skipped. The selection
  // the save holds wins over the catalogue's own (see KeepOneSelected). Returns how many items the save marked
  // selected (more than one is a damaged save).
  int ConvertToData(const std::vector<SaveData>& saved);
  // Items not unlocked whose price is at most price.
  ItemList GetNotUnlockedList(float price) const;
  // Renumbers index by position and reports duplicate ids.
  void UpdateIndex();

  // Authoring operations (not called by the running game).
  void UpdateIdByName();
  void OderByIndex();
  void UpdateCost(UnlockType unlockType);
  void UnlockAll();
  virtual void ResetData();
  void ClearLog() {}
  Item GetCanUnlock(UnlockType unlockType, int value, bool random);
  Item GetNext(UnlockType unlockType, int index, int value) const;

 protected:
  // Logs index + " " + id + " is Duplicated" for each item whose id another item also holds.
  void ReportDuplicates() const;
  // A merge met a saved record marking item selected: selects it and notes it once in savedSelected.
  static void NoteSavedSelected(ItemList& savedSelected, const Item& item);
  // Marks keep selected and every other item not selected.
  void SelectOnly(const Item& keep);
  // After a merge, leaves exactly one item selected when several are: the first unlocked one the save selected
  // (the player's choice beats an item the catalogue ships as selected), else the one Current() settles on. It
  // becomes current. Does nothing while at most one item is selected.
  void KeepOneSelected(const ItemList& savedSelected);
};

struct StageData;
struct SkinData;
struct WeaponData;
extern template class BaseAsset<StageData>;
extern template class BaseAsset<SkinData>;
extern template class BaseAsset<WeaponData>;
