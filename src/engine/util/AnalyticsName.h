#pragma once
// The one rule every analytics event name passes before it is sent: at most 32 characters, words of a camel-case
// name split by "_", all lower case ("OnEnemyDie" -> "on_enemy_die"). Pure; used by the game's analytics manager.
#include <string>
#include <string_view>

namespace engine {

// A name of 32 characters or more is cut to its first 32; a name then without "_" gets "_" before every capital
// letter that follows another letter; the result is lower-cased (ASCII letters only).
std::string NormalizeAnalyticsName(std::string_view name);

}  // namespace engine
