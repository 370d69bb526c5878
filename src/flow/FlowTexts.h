#pragma once
// The player-visible texts of the splash screen and the loading view: one language key each, with its English text
// for runs without a language table.
#include <vector>

#include "ui/screens/HudTexts.h"

class FlowTexts {
 public:
  static constexpr HudText Loading{"flow_Loading", "Loading..."};
  static constexpr HudText Processing{"flow_Processing", "Processing... please wait!"};

  // Every text above, for the language files and their check.
  static std::vector<HudText> All();
};
