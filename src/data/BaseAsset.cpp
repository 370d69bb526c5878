/*
 * Keeps an ordered catalogue and its one selected item, merges saved progress into the records and
 * collects it again, and prices and unlocks items. The selection is held twice, in current and in
 * the items' isSelected flags; SetCurrent and KeepOneSelected bring the two together through
 * SelectOnly. Listeners hear only from SetCurrent and SetChanged, so merging, unlocking and
 * resetting are silent. The first item has a special role: it is the fallback selection and the
 * one left unlocked by a reset.
 */
#include "data/BaseAsset.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataStatics.h"
#include "data/SkinData.h"
#include "data/StageData.h"
#include "data/WeaponData.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {

// Left undefined on purpose of the specialisations below: a catalogue of another kind does not
// compile until it has a name here, because UpdateCost reads it.
template <class T>
struct ItemKind;
template <>
struct ItemKind<StageData> {
  static constexpr const char* name = "StageData";
};
template <>
struct ItemKind<SkinData> {
  static constexpr const char* name = "SkinData";
};
template <>
struct ItemKind<WeaponData> {
  static constexpr const char* name = "WeaponData";
};

// Templated on the item kind so that stages, skins and weapons each get a listener list of their
// own type.
template <class T>
struct ChangedStatics {
  typename BaseAsset<T>::DataChangedDelegate onChanged;
};

// A null item, a missing name and an empty name all count as nameless. Current() treats a nameless
// item as no selection.
bool HasName(const SaveData* item) { return item && item->name && !item->name->empty(); }

std::string IdText(const SaveData& item) { return item.id.value_or(""); }

// Round to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(float value) {
  double floor = std::floor(static_cast<double>(value));
  double diff = static_cast<double>(value) - floor;
  long long r = static_cast<long long>(floor);
  // 1.5 has the odd floor 1 and rises to 2; 2.5 has the even floor 2 and stays. The remainder is
  // compared with 0 because it is -1 for odd negative numbers.
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return static_cast<int>(r);
}

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

template <class T>
typename BaseAsset<T>::DataChangedDelegate& BaseAsset<T>::OnChanged() {
  return DataStatics<ChangedStatics<T>>().onChanged;
}

template <class T>
typename BaseAsset<T>::Item BaseAsset<T>::Current() {
  if (!HasName(current.get())) {
    current = nullptr;
    for (const Item& item : list)
      if (item && item->isSelected && item->isUnlocked) {
        current = item;
        break;
      }
  }
  if (!HasName(current.get())) {
    // Also reached when the selected item that was found has no name. The first item is taken
    // without a look at its name, and no listener is notified.
    current = list.empty() ? nullptr : list.front();
    if (current) {
      current->isUnlocked = true;
      current->isSelected = true;
    }
  }
  return current;
}

template <class T>
void BaseAsset<T>::SetCurrent(const Item& value) {
  // Every other item loses the selection, not only the previous current one: before the first read of Current()
  // there is no previous one, and an item the catalogue ships as selected would stay selected beside the new one.
  const bool changed = value != current;
  // The previous item may not be in list, where SelectOnly would miss it, so its flag is cleared
  // here.
  if (current && changed) current->isSelected = false;
  current = value;
  SelectOnly(value);
  // Comes last, so that a listener reading current or the flags already finds the new selection. A
  // null value clears the selection and is passed on as null.
  if (changed) OnChanged().Invoke(value, unlockedList());
}

template <class T>
void BaseAsset<T>::SelectOnly(const Item& keep) {
  for (const Item& item : list)
    if (item) item->isSelected = item == keep;
  // Covers an item that is not in list and so was not reached by the loop.
  if (keep) keep->isSelected = true;
}

template <class T>
void BaseAsset<T>::NoteSavedSelected(ItemList& savedSelected, const Item& item) {
  item->isSelected = true;
  // Two saved records with the same id must count as one item, or ConvertToData would return 2 for
  // a single selection.
  if (std::find(savedSelected.begin(), savedSelected.end(), item) == savedSelected.end()) savedSelected.push_back(item);
}

template <class T>
void BaseAsset<T>::KeepOneSelected(const ItemList& savedSelected) {
  const auto selected = std::count_if(list.begin(), list.end(), [](const Item& i) { return i && i->isSelected; });
  if (selected <= 1) return;
  Item keep;
  // Example: the catalogue ships A as selected and the save selects B, which is unlocked. Both
  // flags are set after the merge; A is passed over because the save did not name it, and B is
  // kept. If the save named several, the first in catalogue order wins, not the first in the save.
  for (const Item& item : list)
    if (item && item->isSelected && item->isUnlocked &&
        std::find(savedSelected.begin(), savedSelected.end(), item) != savedSelected.end()) {
      keep = item;
      break;
    }
  if (!keep) keep = Current();
  current = keep;
  SelectOnly(keep);
}

template <class T>
void BaseAsset<T>::SetChanged(const Item& data) {
  OnChanged().Invoke(data, unlockedList());
}

template <class T>
typename BaseAsset<T>::ItemList BaseAsset<T>::unlockedList() const {
  ItemList out;
  for (const Item& item : list)
    if (item && item->isUnlocked && item->unlockPrice >= 0) out.push_back(item);
  return out;
}

template <class T>
std::vector<SaveData> BaseAsset<T>::itemSaveList() const {
  std::vector<SaveData> out;
  for (const Item& item : list) {
    // A locked item with a part payment needs a record, or the payment would be lost. Without a
    // record, an item keeps its catalogue values at the next merge.
    if (!item || !(item->isUnlocked || item->unlockPay > 0)) continue;
    SaveData saved;
    saved.id = item->id;
    saved.isUnlocked = item->isUnlocked;
    saved.isSelected = item->isSelected;
    saved.count = item->count;
    saved.unlockPay = item->unlockPay;
    out.push_back(std::move(saved));
  }
  return out;
}

template <class T>
int BaseAsset<T>::ConvertToData(const std::vector<SaveData>& saved) {
  ItemList savedSelected;
  for (const SaveData& record : saved) {
    // The first item with the id takes the record, so ids must be unique for progress to reach the
    // right item.
    auto it = std::find_if(list.begin(), list.end(), [&](const Item& item) { return item && item->id == record.id; });
    if (it == list.end()) continue;
    T& item = **it;
    // Counters are overwritten, not added, so merging the same save twice gives the same numbers.
    item.count = record.count;
    item.unlockPay = record.unlockPay;
    if (record.isUnlocked) item.isUnlocked = true;
    if (record.isSelected) NoteSavedSelected(savedSelected, *it);
  }
  // Must wait until the last record is merged, since it chooses among everything the save
  // selected.
  KeepOneSelected(savedSelected);
  return static_cast<int>(savedSelected.size());
}

template <class T>
typename BaseAsset<T>::ItemList BaseAsset<T>::GetNotUnlockedList(float price) const {
  ItemList out;
  for (const Item& item : list)
    if (item && !item->isUnlocked && static_cast<float>(item->unlockPrice) <= price) out.push_back(item);
  return out;
}

template <class T>
void BaseAsset<T>::ReportDuplicates() const {
  for (const Item& item : list) {
    if (!item) continue;
    // The count includes the item itself, so a unique id gives 1. Two items without an id are
    // equal too and are reported.
    long holders =
        std::count_if(list.begin(), list.end(), [&](const Item& other) { return other && other->id == item->id; });
    if (holders > 1) engine::Log::Error(std::to_string(item->index) + " " + IdText(*item) + " is Duplicated");
  }
}

template <class T>
void BaseAsset<T>::UpdateIndex() {
  // A null entry still uses up its number, so index equals the position in list.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->index = static_cast<int>(i);
  ReportDuplicates();
}

template <class T>
void BaseAsset<T>::UpdateIdByName() {
  for (const Item& item : list) {
    if (!item) continue;
    std::string id;
    // Apostrophes are dropped and spaces become underscores: "Hero's Red Axe" gives
    // "Heros_Red_Axe". ConvertToData finds items by id, so a changed name cuts the item off from
    // records saved under the old id.
    for (char c : item->name.value_or(""))
      if (c == '\'') {
        continue;
      } else {
        id.push_back(c == ' ' ? '_' : c);
      }
    item->id = id;
  }
  ReportDuplicates();
  engine::Log::Info("Update Id By Name");
}

template <class T>
void BaseAsset<T>::OderByIndex() {
  // Items with equal indexes keep their order; null entries sort as index 0.
  std::stable_sort(list.begin(), list.end(),
                   [](const Item& a, const Item& b) { return (a ? a->index : 0) < (b ? b->index : 0); });
  ReportDuplicates();
}

template <class T>
void BaseAsset<T>::UpdateCost(UnlockType unlockType) {
  engine::Log::Info(std::string("UPDATE COST ") + ItemKind<T>::name);
  // Copies only the pointers, so the changes below reach the catalogue's own records.
  ItemList items = list;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[i]->unlockType = unlockType;
    items[i]->unlockPrice = 0;
    items[i]->isUnlocked = i == 0;
  }
  int ads = 0, gold = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    T* item = items[i].get();
    if (!item) continue;
    int price = 0;
    if (item->unlockType == UnlockType::Ads) {
      // With the default base 3, scale 1 and maximum 5, the raw values 0, 3, 6 become 3, 3, 5: the
      // lower bound lifts the first item, the upper bound holds the rest.
      float raw = unlockAdsScale * static_cast<float>(unlockAdsBase * ads);
      price = Clamp(static_cast<int>(std::floor(raw)), unlockAdsBase, unlockAdsMax);
      ++ads;
    } else if (item->unlockType == UnlockType::Gold) {
      // With the defaults, the raw values 0, 100, 200, 300, 400 become 100, 100, 200, 300, 300.
      float raw = unlockCoinScale * static_cast<float>(unlockCoinBase * gold);
      price = Clamp(static_cast<int>(std::floor(raw)), unlockCoinBase, unlockCoinMax);
      ++gold;
    } else {
      // The step is rounded before it is multiplied: the defaults give 0.5 + 1 = 1.5, rounded to
      // 2, so the prices run 0, 2, 4, 6 by position.
      price = static_cast<int>(i) * RoundHalfEven(unlockStarScale + static_cast<float>(unlockStarBase));
      if (item->unlockType == UnlockType::Star && i == 0) item->isUnlocked = true;
    }
    item->unlockPrice = price;
    engine::Log::Info(std::to_string(item->index) + " " + UnlockTypeName(item->unlockType) + " " +
                      std::to_string(price) + " " + IdText(*item));
  }
}

template <class T>
void BaseAsset<T>::UnlockAll() {
  // Works as a switch: while one item is locked, all are unlocked; when none is, all but the first
  // are locked again.
  bool anyLocked = std::any_of(list.begin(), list.end(), [](const Item& i) { return i && !i->isUnlocked; });
  for (const Item& item : list)
    if (item) item->isUnlocked = anyLocked;
  if (!list.empty() && list.front()) list.front()->isUnlocked = true;
}

template <class T>
void BaseAsset<T>::ResetData() {
  for (size_t i = 0; i < list.size(); ++i) {
    T* item = list[i].get();
    if (!item) continue;
    item->count = 0;
    item->countHit = 0;
    item->unlockPay = 0;
    item->isSelected = false;
    item->isUnlocked = i == 0;
  }
  // With the flags cleared as well, the next Current() settles on the first item.
  current = nullptr;
}

template <class T>
typename BaseAsset<T>::Item BaseAsset<T>::GetCanUnlock(UnlockType unlockType, int value, bool random) {
  ItemList candidates;
  for (const Item& item : list) {
    if (!item || item->isUnlocked || item->unlockPrice > value || item->unlockType != unlockType) continue;
    // Leaves out the item returned last time, so two successful calls in a row give different ids.
    // If it is the only match, the result is null.
    if (lastCheck && item->id == lastCheck->id) continue;
    candidates.push_back(item);
  }
  if (candidates.empty()) return nullptr;
  Item found = candidates.front();
  if (random) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
      engine::Log::Error("GetCanUnlockRandom: there is no world to draw from");
      return nullptr;
    }
    found = candidates[static_cast<size_t>(world->random().Range(0, static_cast<int>(candidates.size())))];
  }
  lastCheck = found;
  return found;
}

template <class T>
typename BaseAsset<T>::Item BaseAsset<T>::GetNext(UnlockType unlockType, int index, int value) const {
  // Returns the first match in list order, which is the nearest higher index only while list is
  // sorted by index. Unlocked items match too.
  for (const Item& item : list)
    if (item && item->index > index && item->unlockPrice <= value && item->unlockType == unlockType) return item;
  return nullptr;
}

// The bodies above are visible only here, so another item kind needs its own instantiation as well
// as the extern declaration in the header.
template class BaseAsset<StageData>;
template class BaseAsset<SkinData>;
template class BaseAsset<WeaponData>;
