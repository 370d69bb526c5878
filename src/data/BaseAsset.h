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
  // Moves the selection to value and notifies OnChanged; nothing when it already is current.
  void SetCurrent(const Item& value);
  // Notifies OnChanged with data without changing the current item (shop previews, announcing the loaded item).
  void SetChanged(const Item& data);

  // Unlocked items with a price of at least 0, in catalogue order.
  ItemList unlockedList() const;
  // New records (id, flags, count, unlockPay) of the items that are unlocked or have unlockPay above 0.
  std::vector<SaveData> itemSaveList() const;
  // Merges saved skins or weapons: counters copied, flags only ever set. Unknown ids are skipped.
  void ConvertToData(const std::vector<SaveData>& saved);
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
};

struct StageData;
struct SkinData;
struct WeaponData;
extern template class BaseAsset<StageData>;
extern template class BaseAsset<SkinData>;
extern template class BaseAsset<WeaponData>;
