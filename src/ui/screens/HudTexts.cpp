/*
 * Resolves a HudText, a key paired with English text, into the string a label shows. Keyed takes
 * the immediate text from Get and then leaves the key on the label's object. Get asks
 * LocalizedManager on each call and stores nothing, so a string kept elsewhere stays in its old
 * language.
 */
#include "ui/screens/HudTexts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedManager.h"
#include "ui/UILocalizedText.h"

std::string HudTexts::Get(const HudText& text) {
  // Without a language manager the lookup answers a placeholder; a table without the key answers the bare key.
  if (!LocalizedManager::instance()) return text.english;
  std::string shown = LocalizedManager::Key(text.key);
  // An entry whose translation is literally its own key or "..." counts as absent too, and the
  // English is shown.
  if (shown == "..." || shown == text.key) return text.english;
  return shown;
}

engine::Text& HudTexts::Keyed(engine::Text& label, const HudText& text) {
  label.SetText(Get(text));
  engine::GameObject& go = label.gameObject();
  UILocalizedText* localized = go.GetComponent<UILocalizedText>();
  // A label keyed before keeps its one component and only has the key replaced, so Keyed can be
  // called again with another text.
  if (!localized) localized = &go.AddComponent<UILocalizedText>();
  localized->key = text.key;
  return label;
}

std::vector<HudText> HudTexts::All() {
  return {NobodyDied,
          CleanUp,
          LightOff,
          Vent,
          Map,
          Hide,
          AddTime,
          MoneyX3,
          BackTitle,
          BackMessage,
          No,
          Ok,
          ConnectionTitle,
          ConnectionMessage,
          Okie,
          Cancel,
          MissionsScheduled,
          KillCrewmates,
          KillCrewmate,
          TakeMoney,
          KillEmAll,
          MissionCompleted,
          AllMissions,
          Alert,
          GiftTitle,
          GiftDescription,
          PlayCaption,
          GiftCaption,
          SkinCaption,
          WeaponCaption,
          AdCaption,
          TapToPlay,
          PauseCaption,
          ResumeCaption,
          BackCaption,
          AttackCaption,
          CleanCaption,
          LightCaption,
          VentCaption,
          MapCaption,
          HideCaption,
          AddTimeCaption,
          MoneyX3Caption,
          KillsCaption,
          MissionsCaption,
          TimeCaption,
          StageCaption,
          RateTitle,
          RateLow,
          RateHigh,
          RateLater,
          RateMessage,
          RateThanks};
}
