/*
 * Translates the two revival enums to names and back. The reverse lookups compare against the
 * forward functions, so a new enumerator needs both a case in its switch and a place in its lookup
 * list.
 */
#include "data/ConfigEnums.h"

const char* RebornTypeName(RebornType type) {
  switch (type) {
    case RebornType::Continue:
      return "Continue";
    case RebornType::Checkpoint:
      return "Checkpoint";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

const char* RebornByName(RebornBy by) {
  switch (by) {
    case RebornBy::Free:
      return "Free";
    case RebornBy::Gold:
      return "Gold";
    case RebornBy::Gem:
      return "Gem";
    case RebornBy::Ads:
      return "Ads";
  }
  return "?";
}

std::optional<RebornType> RebornTypeFromName(std::string_view name) {
  for (RebornType t : {RebornType::Continue, RebornType::Checkpoint})
    if (name == RebornTypeName(t)) return t;
  return std::nullopt;
}

std::optional<RebornBy> RebornByFromName(std::string_view name) {
  for (RebornBy b : {RebornBy::Free, RebornBy::Gold, RebornBy::Gem, RebornBy::Ads})
    if (name == RebornByName(b)) return b;
  return std::nullopt;
}
