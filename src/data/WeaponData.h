#pragma once
// One weapon of the weapon catalogue: shop pictures, the weapon model (by name) and its attack.
#include <optional>
#include <string>

#include "data/AttackData.h"
#include "data/SaveData.h"

struct WeaponData : SaveData {
  std::optional<std::string> main;
  std::optional<std::string> background;
  std::optional<std::string> weaponId;
  AttackData attackData;

  bool operator==(const WeaponData&) const = default;
};
