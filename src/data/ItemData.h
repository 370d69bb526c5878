#pragma once
// The base of every catalogue record: its display name and the id by which saved progress finds it. Texts may be
// absent (written as null in the save file).
#include <optional>
#include <string>

struct ItemData {
  std::optional<std::string> name;
  std::optional<std::string> id;

  bool operator==(const ItemData&) const = default;
};
