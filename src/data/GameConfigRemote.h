#pragma once
// The remote keys of the game configuration: the defaults registered with the remote service before its fetch, and
// applying the fetched values once the fetch has completed. Run by the start-up sequence, main thread.
#include <string>
#include <variant>
#include <vector>

class GameConfig;
class RemoteValues;

struct RemoteDefault {
  std::string key;
  std::variant<int, float> value;
};

class GameConfigRemote {
 public:
  // The defaults, in registration order, each read through the member's property (which repairs it first).
  static std::vector<RemoteDefault> RegisterDefaults(GameConfig& config);
  // Stores each fetched value that passes its rule; every read falls back to the member's current value.
  static void Apply(GameConfig& config, const RemoteValues& values);
  // Applies only when both the loaded user record and the configuration exist; true when it applied.
  static bool ApplyIfLoaded(const RemoteValues& values);
};
