#pragma once
// The active language and its key table: loads "<assets>/lang/<code>.json", answers key lookups for labels and code,
// and refreshes every registered label when the language changes. One scene component, reached statically; its
// "static" state lives in the current world. The chosen code is stored under "localize" in the settings store.
// Main thread.
#include <map>
#include <string>
#include <vector>

#include "data/ListenerList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UILocalizedText;

struct LocalizationCode {
  std::string code;       // "en-US"
  std::string name;       // shown on the language button
  engine::Sprite sprite;  // flag picture; may be empty
};

// One entry of a language file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationItem {
  std::string key;
  std::string value;
};

class LocalizedManager : public engine::ComponentT<LocalizedManager> {
 public:
  static constexpr const char* kSettingsKey = "localize";
  static constexpr const char* kDefaultCode = "en-US";

  // Every key the game's code looks up. Code names a key only through these, so the asset checker can tell a key
  // that no language file holds before a player sees it; labels in templates carry theirs in UILocalizedText.
  struct Keys {
    static constexpr const char* LoadingPleaseWait = "base_LoadingPleaseWait";
    static constexpr const char* SomethingWrongs = "base_SomethingWrongs";
    static constexpr const char* On = "On";  // settings toggles
    static constexpr const char* Off = "Off";
  };
  static std::vector<std::string> KeysUsedByCode();

  bool dontDestroyOnLoad = true;  // one scene only: kept for the scene files, no effect
  bool loadAtStart = true;
  engine::Handle<engine::Text> currentName;    // shows the active language's name; may be absent
  engine::Handle<engine::Image> currentImage;  // shows its flag; may be absent
  std::vector<LocalizationCode> languages = DefaultLanguages();

  static std::vector<LocalizationCode> DefaultLanguages();
  static LocalizedManager* instance();

  // Chooses and loads a language; an empty code takes the system language.
  static void SetLocalized(const std::string& code);
  // Loads the key table of a language code (empty: the stored one). A code that is not one of `languages` is
  // treated as a missing file, so a stored value can never name another file.
  static void LoadLocalized(const std::string& fileName);
  // The text of a key; the key without "base_" (and an error line) when the table lacks it; "..." with no table.
  static std::string Key(const std::string& key, const engine::GameObject* go = nullptr);
  // Whether the loaded table holds the key (no error line when it does not).
  static bool HasKey(const std::string& key);
  static void UpdateText(UILocalizedText& ui);
  static void UpdateAllText();
  // Steps through `languages` by +1 or -1, wrapping at both ends.
  void NextLanguage(int next);

  // The active language; the first of `languages` (en-US) until one has loaded.
  static LocalizationCode Current();
  static void SetCurrent(const LocalizationCode& code);
  static const std::string& stringCode();
  static ListenerList<>& onSetLocalized();
  // Labels register themselves when started or enabled.
  static void Register(UILocalizedText& ui);
  static void Unregister(UILocalizedText& ui);

  // The game's language for a POSIX locale name ("ja_JP.UTF-8" -> "ja-JP"); en-US for everything else.
  static std::string CodeForLocale(const std::string& locale);
  // The desktop's locale for messages: LC_ALL, else LC_MESSAGES, else LANG; empty when none is set.
  static std::string SystemLocale();
  // The file a language code is read from.
  static std::string FileOf(const std::string& code);
  // Parses a language file's text into items in file order; throws std::runtime_error naming what is wrong.
  static std::vector<LocalizationItem> ParseItems(const std::string& text);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<LocalizedManager>& f);

 private:
  static bool IsKnownCode(const std::string& code);
};
