/*
 * Translates unlock types through one table that all three functions walk, so a new type needs a
 * single row here to be known to each of them. Names are compared exactly, so "gold" does not
 * match "Gold".
 */
#include "data/UnlockType.h"

namespace {

struct NamedType {
  UnlockType type;
  const char* name;
};

constexpr NamedType kNames[] = {{UnlockType::None, "None"}, {UnlockType::Gold, "Gold"}, {UnlockType::Gem, "Gem"},
                                {UnlockType::Ads, "Ads"},   {UnlockType::Star, "Star"}, {UnlockType::All, "All"}};

}  // namespace

const char* UnlockTypeName(UnlockType type) {
  for (const NamedType& n : kNames)
    if (n.type == type) return n.name;
  return "?";
}

std::optional<UnlockType> UnlockTypeFromName(std::string_view name) {
  for (const NamedType& n : kNames)
    if (name == n.name) return n.type;
  return std::nullopt;
}

bool IsKnownUnlockType(int value) {
  for (const NamedType& n : kNames)
    if (static_cast<int>(n.type) == value) return true;
  return false;
}
