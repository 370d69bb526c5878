#pragma once
// One skin of the skin catalogue: shop pictures, the body material and the outfit and hat models the character shows
// (by name). Pictures and materials are named resources.
#include <optional>
#include <string>

#include "data/SaveData.h"

struct SkinData : SaveData {
  std::optional<std::string> main;
  std::optional<std::string> background;
  std::optional<std::string> bodyMat;
  std::optional<std::string> outfitId;
  std::optional<std::string> hatId;

  bool operator==(const SkinData&) const = default;
};
