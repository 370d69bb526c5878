/*
 * Fills a save record from the given values, leaving idThumb at its default, and passes the whole
 * record to ItemExtend, which decides whether it can be unlocked.
 */
#include "data/SaveData.h"

#include "data/ItemExtend.h"

SaveData::SaveData(int index_, std::string id_, std::string name_, std::string description_, bool isSelected_,
                   bool isUnlocked_, int unlockPrice_, UnlockType unlockType_)
    : idThumb(),
      index(index_),
      description(std::move(description_)),
      unlockType(unlockType_),
      unlockPrice(unlockPrice_),
      isUnlocked(isUnlocked_),
      isSelected(isSelected_) {
  id = std::move(id_);
  name = std::move(name_);
}

bool SaveData::isCanUnlock() const { return ItemExtend::IsCanUnlock(*this); }
