/*
 * Compares two saved games by value; an absent list differs from an empty one.
 */
#include "data/GameData.h"

bool GameData::SameAs(const GameData& other) const {
  if (static_cast<bool>(user) != static_cast<bool>(other.user)) return false;
  if (user && !(*user == *other.user)) return false;
  return stages == other.stages && skins == other.skins && weapons == other.weapons;
}
