#pragma once
// What the platform says about the internet connection. The desktop build reports a local network; tests and the
// headless game set it per world to try the other answers. Main thread.
namespace engine {

enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class NetworkReachability {
 public:
  // The current world's answer (local network when none was set or there is no world).
  static Reachability Get();
  static void Set(Reachability reachability);
};

}  // namespace engine
