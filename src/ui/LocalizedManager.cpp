/*
 * Turns a language code into a table of texts and pushes those texts to labels. SetLocalized
 * stores the chosen code and calls LoadLocalized, which reads and parses the file, swaps the table
 * in, sets the current language, refreshes the registered labels and then calls the listeners.
 * Table, label list and current language sit in one statics object instead of the component, so
 * the static methods need no manager to reach them, though Key answers with real texts only while
 * one is alive.
 */
#include "ui/LocalizedManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/DataStatics.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "ui/UILocalizedText.h"

namespace {

constexpr const char* kTag = "[LocalizationHelper] ";

// OnDestroy resets only the instance, so the table, the labels and the current language stay
// behind when the manager goes.
struct LocalizedStatics {
  engine::Handle<LocalizedManager> instance;
  std::string stringCode;
  LocalizationCode current;
  // Tells a language that was set from the empty entry that current starts with.
  bool hasCurrent = false;
  std::map<std::string, std::string> localizedData;
  std::vector<engine::Handle<UILocalizedText>> uiTextList;
  ListenerList<> onSetLocalized;
};

LocalizedStatics& TheLocalizedStatics() { return DataStatics<LocalizedStatics>(); }

// Falls back to the built-in list when no manager is alive, so a code can still be checked.
std::vector<LocalizationCode> LanguagesInUse() {
  if (LocalizedManager* m = LocalizedManager::instance()) return m->languages;
  return LocalizedManager::DefaultLanguages();
}

void Store(const std::string& code) { engine::SettingsStore::Shared().SetString(LocalizedManager::kSettingsKey, code); }

}  // namespace

std::vector<LocalizationCode> LocalizedManager::DefaultLanguages() {
  return {{"en-US", "English", {}}, {"de-DE", "Deutsch", {}},   {"es-ES", "Español", {}}, {"ja-JP", "日本", {}},
          {"ko-KR", "한국어", {}},  {"pt-BR", "Português", {}}, {"ru-RU", "Русский", {}}};
}

std::vector<std::string> LocalizedManager::KeysUsedByCode() {
  return {Keys::LoadingPleaseWait, Keys::SomethingWrongs, Keys::On, Keys::Off};
}

LocalizedManager* LocalizedManager::instance() { return TheLocalizedStatics().instance.get(); }

void LocalizedManager::Awake() {
  if (TheLocalizedStatics().instance) {
    // The first manager stays; a second one is removed, its object kept.
    world().Destroy(*this);
    return;
  }
  TheLocalizedStatics().instance = engine::Handle<LocalizedManager>(this);
}

// The instance check keeps a second manager, rejected in Awake, from loading again. With nothing
// stored the code is empty, which leads SetLocalized to the system language.
void LocalizedManager::Start() {
  if (instance() == this && loadAtStart) SetLocalized(engine::SettingsStore::Shared().GetString(kSettingsKey, ""));
}

void LocalizedManager::OnDestroy() {
  // A second manager being destroyed must not clear the slot that belongs to the first.
  if (TheLocalizedStatics().instance.get() == this) TheLocalizedStatics().instance.reset();
}

void LocalizedManager::SetLocalized(const std::string& code) {
  LocalizedStatics& s = TheLocalizedStatics();
  // An empty code stores the system's language, and LoadLocalized("") reads it back, so the store
  // must be written before the load. With only LANG=ja_JP.UTF-8 set, "ja-JP" is stored and
  // lang/ja-JP.json is read.
  if (code.empty()) {
    s.stringCode.clear();
    Store(CodeForLocale(SystemLocale()));
  } else {
    s.stringCode = code;
    Store(code);
  }
  engine::SettingsStore::Shared().Save();
  LoadLocalized(s.stringCode);
}

void LocalizedManager::LoadLocalized(const std::string& fileName) {
  LocalizedStatics& s = TheLocalizedStatics();
  try {
    std::string code = fileName.empty() ? engine::SettingsStore::Shared().GetString(kSettingsKey, "") : fileName;
    // Mapped before the known-code check, since the default list has no "en-UK".
    if (code == "en-UK") code = kDefaultCode;
    std::string text;
    if (!IsKnownCode(code) || !engine::FileIO::ReadText(FileOf(code), text)) {
      engine::Log::Warning("Cannot find file! " + code + ".json");
      Store(kDefaultCode);
      // Retries only for another code: if the default's own file cannot be read, the method stops
      // here with the old table instead of calling itself without end.
      if (code != kDefaultCode) SetLocalized(kDefaultCode);
      return;
    }
    // The new table replaces the old one only when the whole file was read, so a broken file leaves the labels
    // (and later lookups) with the language they had.
    std::map<std::string, std::string> table;
    for (LocalizationItem& item : ParseItems(text)) {
      // The first value of a repeated key is kept; later ones are logged and dropped.
      if (!table.emplace(item.key, std::move(item.value)).second) engine::Log::Error(item.key + " is EXIT");
    }
    s.localizedData = std::move(table);
    // Set before the labels are refreshed, because UpdateAllText shows the current name and flag.
    // Listeners come last and find table and labels already changed.
    for (const LocalizationCode& language : LanguagesInUse())
      if (language.code == code) SetCurrent(language);
    UpdateAllText();
    s.onSetLocalized.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kTag) + "SetLocalized: " + e.what());
  }
}

std::string LocalizedManager::Key(const std::string& key, const engine::GameObject* go) {
  LocalizedStatics& s = TheLocalizedStatics();
  if (!instance() || s.localizedData.empty()) return "...";
  if (auto it = s.localizedData.find(key); it != s.localizedData.end()) return it->second;
  std::string shown = key;
  // The search resumes at the cut, so a doubled prefix goes too: "base_base_On" becomes "base_On",
  // then "On".
  for (size_t at = shown.find("base_"); at != std::string::npos; at = shown.find("base_", at)) shown.erase(at, 5);
  engine::Log::Error(std::string(kTag) + key + " not found " + (go ? " " + go->name() : std::string()));
  return shown;
}

bool LocalizedManager::HasKey(const std::string& key) {
  return instance() && TheLocalizedStatics().localizedData.count(key) > 0;
}

void LocalizedManager::UpdateText(UILocalizedText& ui) {
  if (!ui.Key().empty()) ui.SetText(Key(ui.Key(), &ui.gameObject()));
}

void LocalizedManager::UpdateAllText() {
  LocalizedStatics& s = TheLocalizedStatics();
  // A label refreshed here may register or destroy others; work on a copy and skip the ones that are gone.
  std::vector<engine::Handle<UILocalizedText>> labels = s.uiTextList;
  for (const engine::Handle<UILocalizedText>& label : labels)
    if (UILocalizedText* ui = label.get()) UpdateText(*ui);
  // Dead handles are dropped from the live list after the loop, since the refresh may have changed
  // that list.
  s.uiTextList.erase(std::remove_if(s.uiTextList.begin(), s.uiTextList.end(), [](auto& h) { return !h; }),
                     s.uiTextList.end());
  if (LocalizedManager* m = instance()) {
    if (engine::Text* name = m->currentName.get()) name->SetText(Current().name);
    if (engine::Image* flag = m->currentImage.get(); flag && Current().sprite) flag->sprite = Current().sprite;
  }
}

void LocalizedManager::NextLanguage(int next) {
  if (languages.empty()) return;
  const int count = static_cast<int>(languages.size());
  const LocalizationCode now = Current();
  int i = 0;
  // If the current language is not in the list, i stays 0 and stepping starts from the first
  // entry.
  for (int k = 0; k < count; ++k)
    if (languages[static_cast<size_t>(k)].code == now.code) i = k;
  i += next;
  // With 7 languages, 6 + 1 = 7 wraps to 0 and 0 - 1 wraps to 6. A larger step past an end also
  // lands on the first or last entry, not on a remainder.
  if (i >= count) i = 0;
  if (i < 0) i = count - 1;
  SetCurrent(languages[static_cast<size_t>(i)]);
  SetLocalized(Current().code);
}

LocalizationCode LocalizedManager::Current() {
  LocalizedStatics& s = TheLocalizedStatics();
  if (s.hasCurrent) return s.current;
  std::vector<LocalizationCode> languages = LanguagesInUse();
  // Calling front() on an empty list is undefined, so that case gets a built English entry without
  // a flag.
  return languages.empty() ? LocalizationCode{kDefaultCode, "English", {}} : languages.front();
}

void LocalizedManager::SetCurrent(const LocalizationCode& code) {
  TheLocalizedStatics().current = code;
  TheLocalizedStatics().hasCurrent = true;
}

const std::string& LocalizedManager::stringCode() { return TheLocalizedStatics().stringCode; }

ListenerList<>& LocalizedManager::onSetLocalized() { return TheLocalizedStatics().onSetLocalized; }

void LocalizedManager::Register(UILocalizedText& ui) {
  auto& list = TheLocalizedStatics().uiTextList;
  // A label may register both on start and on enable; the scan keeps one entry for it.
  for (const auto& h : list)
    if (h.get() == &ui) return;
  list.emplace_back(&ui);
}

void LocalizedManager::Unregister(UILocalizedText& ui) {
  auto& list = TheLocalizedStatics().uiTextList;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return !h || h.get() == &ui; }), list.end());
}

std::string LocalizedManager::CodeForLocale(const std::string& locale) {
  // "ja_JP.UTF-8", "ja", "pt_PT@euro": the language is what comes before the first '_', '-', '.' or '@'.
  const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
  if (language == "ja") return "ja-JP";
  if (language == "ko") return "ko-KR";
  if (language == "pt") return "pt-BR";
  if (language == "ru") return "ru-RU";
  if (language == "es") return "es-ES";
  return kDefaultCode;
}

std::string LocalizedManager::SystemLocale() {
  // An empty variable counts as unset, so an empty LC_ALL does not hide LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "";
}

std::string LocalizedManager::FileOf(const std::string& code) {
  return engine::AssetsFolder::File("lang/" + code + ".json");
}

std::vector<LocalizationItem> LocalizedManager::ParseItems(const std::string& text) {
  // With exceptions turned off, bad text comes back as a discarded value, which is then turned
  // into this method's own error.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error("not valid JSON");
  // The contains test must come first: on a non-const object, operator[] would add the missing
  // member.
  if (!json.is_object() || !json.contains("items") || !json["items"].is_array())
    throw std::runtime_error("expected an object with a list 'items'");
  std::vector<LocalizationItem> items;
  const nlohmann::json& list = json["items"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    // One bad entry rejects the whole file, and LoadLocalized then keeps the old table. The
    // reported index counts from 0.
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
        !item["value"].is_string())
      throw std::runtime_error("items[" + std::to_string(i) + "]: expected texts 'key' and 'value'");
    items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
  }
  return items;
}

bool LocalizedManager::IsKnownCode(const std::string& code) {
  for (const LocalizationCode& language : LanguagesInUse())
    if (language.code == code) return true;
  return false;
}

void LocalizedManager::DescribeFields(engine::FieldList<LocalizedManager>& f) {
  f.Add("dontDestroyOnLoad", &LocalizedManager::dontDestroyOnLoad);
  f.Add("loadAtStart", &LocalizedManager::loadAtStart);
  f.AddCustom("currentName", [](LocalizedManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, m.currentName);
  });
  f.AddCustom("currentImage", [](LocalizedManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, m.currentImage);
  });
}
