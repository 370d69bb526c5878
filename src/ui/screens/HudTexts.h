#pragma once
// The player-visible texts of the main menu, the stage screen and the rating prompt: one language key each, with
// its English text for runs that have no language table (tests, tools) or a table that lacks the key. Patterns
// ("{0}") are filled after the lookup, so a language can move the number.
#include <string>
#include <vector>

#include "ui/HudText.h"
#include "ui/ShellTexts.h"

namespace engine {
class Text;
}

class HudTexts {
 public:
  // Stage screen.
  static constexpr HudText NobodyDied{"hud_NobodyDied", "Nobody died here!!!"};
  static constexpr HudText CleanUp{"hud_CleanUp", "Clean up dead bodies!!!"};
  static constexpr HudText LightOff{"hud_LightOff", "Shhhhhhhhhhh!!!"};
  static constexpr HudText Vent{"hud_Vent", "Let's hunt!!!"};
  static constexpr HudText Map{"hud_Map", "Kill 'em all!!!"};
  static constexpr HudText Hide{"hud_Hide", "Sneaky!!!"};
  static constexpr HudText AddTime{"hud_AddTime", "+ {0} second!!!"};
  static constexpr HudText MoneyX3{"hud_MoneyX3", "X3 Money!!!"};
  static constexpr HudText BackTitle{"hud_BackTitle", "BACK!?"};
  static constexpr HudText BackMessage{"hud_BackMessage", "Do you really want back to main!?"};
  static constexpr HudText No{"hud_No", "No"};
  static constexpr HudText Ok{"hud_Ok", "Ok"};
  static constexpr HudText ConnectionTitle = ShellTexts::ConnectionTitle;
  static constexpr HudText ConnectionMessage = ShellTexts::ConnectionMessage;
  static constexpr HudText Okie = ShellTexts::Okie;
  static constexpr HudText Cancel = ShellTexts::Cancel;
  // Info panel.
  static constexpr HudText MissionsScheduled{"hud_MissionsScheduled", "{0} mission has been scheduled"};
  static constexpr HudText KillCrewmates{"hud_KillCrewmates", "Kill {0} crewmates"};
  static constexpr HudText KillCrewmate{"hud_KillCrewmate", "Kill {0} crewmate"};
  static constexpr HudText TakeMoney{"hud_TakeMoney", "Take your money"};
  static constexpr HudText KillEmAll{"hud_KillEmAll", "Kill'em All"};
  static constexpr HudText MissionCompleted{"hud_MissionCompleted", "{0} mission has been completed"};
  static constexpr HudText AllMissions{"hud_AllMissions", "Oops...! All mission has been completed"};
  static constexpr HudText Alert{"hud_Alert", "A crewmate is down!"};
  // Main menu.
  static constexpr HudText GiftTitle{"hud_GiftTitle", "+{0} cash"};
  static constexpr HudText GiftDescription{"hud_GiftDescription", "Thanks for play!"};
  // Captions.
  static constexpr HudText PlayCaption{"hud_PlayCaption", "PLAY"};
  static constexpr HudText GiftCaption{"hud_GiftCaption", "FREE CASH"};
  static constexpr HudText SkinCaption{"hud_SkinCaption", "SKINS"};
  static constexpr HudText WeaponCaption{"hud_WeaponCaption", "WEAPONS"};
  static constexpr HudText AdCaption{"hud_AdCaption", "AD"};
  static constexpr HudText TapToPlay{"hud_TapToPlay", "TAP TO PLAY"};
  static constexpr HudText PauseCaption{"hud_PauseCaption", "II"};
  static constexpr HudText ResumeCaption{"hud_ResumeCaption", "TAP TO RESUME"};
  static constexpr HudText BackCaption{"hud_BackCaption", "MAIN MENU"};
  static constexpr HudText AttackCaption{"hud_AttackCaption", "KILL"};
  static constexpr HudText CleanCaption{"hud_CleanCaption", "CLEAN"};
  static constexpr HudText LightCaption{"hud_LightCaption", "LIGHTS"};
  static constexpr HudText VentCaption{"hud_VentCaption", "VENT"};
  static constexpr HudText MapCaption{"hud_MapCaption", "MAP"};
  static constexpr HudText HideCaption{"hud_HideCaption", "HIDE"};
  static constexpr HudText AddTimeCaption{"hud_AddTimeCaption", "+TIME"};
  static constexpr HudText MoneyX3Caption{"hud_MoneyX3Caption", "X3 CASH"};
  static constexpr HudText KillsCaption{"hud_KillsCaption", "KILLS"};
  static constexpr HudText MissionsCaption{"hud_MissionsCaption", "MISSIONS"};
  static constexpr HudText TimeCaption{"hud_TimeCaption", "TIME"};
  static constexpr HudText StageCaption{"hud_StageCaption", "STAGE"};
  static constexpr HudText StageName{"hud_StageName", "Stage {0}"};
  static constexpr HudText RateTitle{"hud_RateTitle", "Enjoying the game?"};
  static constexpr HudText RateLow{"hud_RateLow", "Not really"};
  static constexpr HudText RateHigh{"hud_RateHigh", "Love it!"};
  static constexpr HudText RateLater{"hud_RateLater", "Later"};
  // Rating prompt.
  static constexpr HudText RateMessage{
      "hud_RateMessage",
      "Please spend a little time for taking to rate us.\nIt really helps us to keep going and delivering the best "
      "experience :)"};
  static constexpr HudText RateThanks{"hud_RateThanks", "Thanks for your rating!"};

  // The active language's text, or the English one.
  static std::string Get(const HudText& text);
  // Shows the text on a label now and keys the label, so it follows later language changes.
  static engine::Text& Keyed(engine::Text& label, const HudText& text);
  // Every text above, for the language files and their check.
  static std::vector<HudText> All();
};
