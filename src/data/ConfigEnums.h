#pragma once
// The kinds of revival of the game configuration; the integer values are fixed.
#include <optional>
#include <string_view>

enum class RebornType : int { Continue = 0, Checkpoint = 1 };
enum class RebornBy : int { Free = 0, Gold = 1, Gem = 2, Ads = 3 };

const char* RebornTypeName(RebornType type);
const char* RebornByName(RebornBy by);
std::optional<RebornType> RebornTypeFromName(std::string_view name);
std::optional<RebornBy> RebornByFromName(std::string_view name);
