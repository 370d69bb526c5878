/*
 * Lists the flow texts by hand; a new text must be added here too.
 */
#include "flow/FlowTexts.h"

std::vector<HudText> FlowTexts::All() {
  return {Loading,     Processing,    LetsHunt, KillEmAll,   QuitTitle,  QuitMessage, Quit,
          UpdateTitle, UpdateMessage, Update,   UpdateLater, OfferTitle, OfferMessage};
}
