#pragma once
// Hands an address to the desktop's handler ("xdg-open ADDRESS") as a program with an argument vector, never through a
// shell. Only http, https and mailto addresses without control characters or spaces pass. Which launcher a run uses is
// set per world: the window installs SpawnXdgOpen; headless runs and tests have none (or a recorder), so they never
// start a program. Main thread.
#include <functional>
#include <string>
#include <vector>

class DesktopLauncher {
 public:
  using Launch = std::function<bool(const std::vector<std::string>& argv)>;

  static void Set(Launch launch);
  static bool IsAllowedAddress(const std::string& address);
  // Opens the address; false (with a log line) when it is not allowed or there is no launcher in this run.
  static bool Open(const std::string& address);
  // Starts argv[0] from the PATH with the arguments and does not wait for it; false when it could not start.
  static bool SpawnDetached(const std::vector<std::string>& argv);
};
