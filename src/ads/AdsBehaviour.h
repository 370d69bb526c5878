#pragma once
// How the local advert network answers, chosen on the command line (`--ads fill|nofill|fail|early-close|off`):
//   fill         videos load and play to the end: the reward is earned
//   nofill       no rewarded video ever loads (interstitials do)
//   fail         the first video loads but cannot be shown; every later load, and every interstitial load, fails
//   early-close  videos play but are closed before their end: no reward
//   off          no adverts at all: every rewarded request answers NotAvailable
// Process-wide, set once by main() before the scene is built.
#include <optional>
#include <string>

enum class AdsBehaviour { Fill, NoFill, Fail, EarlyClose, Off };

class AdsBehaviourSetting {
 public:
  static AdsBehaviour Get();
  static void Set(AdsBehaviour behaviour);
  static std::optional<AdsBehaviour> Parse(const std::string& text);
  static std::string Name(AdsBehaviour behaviour);
};
