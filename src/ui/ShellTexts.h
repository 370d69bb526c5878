#pragma once
// The player-visible texts of the shell's own widgets (the advert card, the sound settings) and of the messages the
// services below the screens hand up in English (advert toasts and popups): one language key each. Patterns ("{0}") are
// filled after the lookup, so a language can move the number.
#include <string>
#include <vector>

#include "ui/HudText.h"

namespace engine {
class Text;
}

class ShellTexts {
 public:
  // Advert card.
  static constexpr HudText AdTitle{"shell_AdTitle", "Advert"};
  static constexpr HudText AdGoesOnIn{"shell_AdGoesOnIn", "The game goes on in {0}"};
  static constexpr HudText AdCloseToGoOn{"shell_AdCloseToGoOn", "Close to go on"};
  static constexpr HudText AdRewardIn{"shell_AdRewardIn", "Reward in {0} s"};
  static constexpr HudText AdRewardEarned{"shell_AdRewardEarned", "Reward earned: close to go on"};
  // The sound settings' switches.
  static constexpr HudText Music{"shell_Music", "Music"};
  static constexpr HudText Sound{"shell_Sound", "Sound"};
  // What the advert facade tells the player.
  static constexpr HudText AdThanks{"shell_AdThanks", "Thanks for watching!"};
  static constexpr HudText AdNoInternet{"shell_AdNoInternet", "Please check your internet connection...!"};
  static constexpr HudText AdNotReady{"shell_AdNotReady", "Video Reward not ready, please try again...!"};
  static constexpr HudText AdFailed{"shell_AdFailed", "Something wrong, please try again...!"};
  static constexpr HudText AdLoading{"shell_AdLoading", "Time to show ads... please wait!"};
  // The connection popup, shared with the stage screen's own (and listed with its texts).
  static constexpr HudText ConnectionTitle{"hud_ConnectionTitle", "Connection Error"};
  static constexpr HudText ConnectionMessage{
      "hud_ConnectionMessage", "Failed to connect to server. Please check your internet connection and try again!"};
  static constexpr HudText Okie{"hud_Okie", "Okie"};
  static constexpr HudText Cancel{"hud_Cancel", "Cancel"};

  // The active language's text, or the English one.
  static std::string Get(const HudText& text);
  // Shows the text on a label now and keys the label, so it follows later language changes.
  static engine::Text& Keyed(engine::Text& label, const HudText& text);
  // A service's English message in the active language when it is one of the texts above; others pass unchanged.
  static std::string ForMessage(const std::string& english);
  // Every text above but the shared ones, for the language files and their check.
  static std::vector<HudText> All();
};
