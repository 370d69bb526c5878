#pragma once
// The player-visible texts of the splash screen, the loading view, the stage's opening banner and the flow's own
// popups (quit, new version, special offer): one language key each, with its English text for runs without a
// language table.
#include <vector>

#include "ui/screens/HudTexts.h"

class FlowTexts {
 public:
  static constexpr HudText Loading{"flow_Loading", "Loading..."};
  static constexpr HudText Processing{"flow_Processing", "Processing... please wait!"};
  // The banner as play starts, one of the two by chance.
  static constexpr HudText LetsHunt{"flow_LetsHunt", "LET'S HUNT!!!"};
  static constexpr HudText KillEmAll{"flow_KillEmAll", "KILL'EM ALL!!!"};
  static constexpr HudText QuitTitle{"flow_QuitTitle", "QUIT!?"};
  static constexpr HudText QuitMessage{"flow_QuitMessage", "Do you realy want to quit!?"};
  static constexpr HudText Quit{"flow_Quit", "Quit"};
  static constexpr HudText UpdateTitle{"flow_UpdateTitle", "New version avaiable!"};
  static constexpr HudText UpdateMessage{
      "flow_UpdateMessage",
      "We are trying to improve the game quality by updating it regularly.\nPlease update new version for the best "
      "experience!"};
  static constexpr HudText Update{"flow_Update", "Update"};
  static constexpr HudText UpdateLater{"flow_UpdateLater", "Later"};
  static constexpr HudText OfferTitle{"flow_OfferTitle", "Special offer"};
  static constexpr HudText OfferMessage{"flow_OfferMessage", "Get it right now!"};

  // Every text above, for the language files and their check.
  static std::vector<HudText> All();
};
