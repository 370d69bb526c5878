#pragma once
// A catalogue item with its unlock rule and the player's progress on it. Skins and weapons are saved as plain
// SaveData records (only id, flags, count and unlockPay); stages save their full StageData.
#include <optional>
#include <string>

#include "data/ItemData.h"
#include "data/UnlockType.h"

struct SaveData : ItemData {
  std::optional<std::string> idThumb;
  int index = 0;  // position in the catalogue (renumbered by UpdateIndex)
  std::optional<std::string> description;
  UnlockType unlockType = UnlockType::Star;
  int unlockPrice = 1;  // in the unit of unlockType; negative keeps the item out of the unlocked list
  bool isUnlocked = false;
  bool isSelected = false;
  int count = 0;
  int countHit = 0;
  int unlockPay = 0;  // above 0: saved even while locked

  SaveData() = default;
  SaveData(int index, std::string id, std::string name, std::string description, bool isSelected, bool isUnlocked,
           int unlockPrice, UnlockType unlockType);

  // Whether the player can unlock it now (coins for Gold, stars for Star, always for Ads).
  bool isCanUnlock() const;

  bool operator==(const SaveData&) const = default;
};
