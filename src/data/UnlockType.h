#pragma once
// How a catalogue item is unlocked; the integer values are fixed (they are written to the save file).
#include <optional>
#include <string_view>

enum class UnlockType : int { None = 0, Gold = 1, Gem = 2, Ads = 3, Star = 4, All = 9999 };

// "Gold", "Star", ...; the number as text for values outside the list.
const char* UnlockTypeName(UnlockType type);
std::optional<UnlockType> UnlockTypeFromName(std::string_view name);
// True for the six named values.
bool IsKnownUnlockType(int value);
