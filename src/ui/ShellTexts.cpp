/*
 * Looks up texts by language key and falls back to their English wording. Keyed also ties a label
 * to its key through UILocalizedText, while ForMessage works backwards from the English wording to
 * the key.
 */
#include "ui/ShellTexts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedManager.h"
#include "ui/UILocalizedText.h"

std::string ShellTexts::Get(const HudText& text) {
  // Without a language manager the lookup answers a placeholder; a table without the key answers the bare key.
  if (!LocalizedManager::instance()) return text.english;
  std::string shown = LocalizedManager::Key(text.key);
  // The keys of this class hold no "base_", so Key returns a missing one unchanged and the
  // comparison catches it.
  if (shown == "..." || shown == text.key) return text.english;
  return shown;
}

engine::Text& ShellTexts::Keyed(engine::Text& label, const HudText& text) {
  label.SetText(Get(text));
  engine::GameObject& go = label.gameObject();
  UILocalizedText* localized = go.GetComponent<UILocalizedText>();
  if (!localized) localized = &go.AddComponent<UILocalizedText>();
  localized->key = text.key;
  return label;
}

std::string ShellTexts::ForMessage(const std::string& english) {
  std::vector<HudText> known = All();
  // All leaves these four out, so they are added for the search.
  known.insert(known.end(), {ConnectionTitle, ConnectionMessage, Okie, Cancel});
  for (const HudText& text : known)
    if (english == text.english) return Get(text);
  return english;
}

std::vector<HudText> ShellTexts::All() {
  return {Music,          Sound,    AdTitle,      AdGoesOnIn, AdCloseToGoOn, AdRewardIn,
          AdRewardEarned, AdThanks, AdNoInternet, AdNotReady, AdFailed,      AdLoading};
}
