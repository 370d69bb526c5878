/*
 * Checks localization from the language files up to the text on a label. One test parses the files
 * themselves and one checks letter case through a static call, so neither needs a world. The
 * fixture tests work on a manager in a headless world, where a loaded language shows up in Key,
 * Current, the labels and the stored "localize" setting. Files and settings a test depends on are
 * written before the load that reads them, and an expected log line is announced before the call
 * that logs it.
 */
#include "ui/LocalizedManager.h"

#include <cstdlib>
#include <set>

#include "engine/storage/FileIO.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/Utf8.h"
#include "ui/LocalizedTestSupport.h"

namespace {

using engine::LogLevel;
using Style = UILocalizedText::TextStyle;

// Repeats collapse in the set, so comparing its size with the item count finds a key listed twice:
// two items named "On" give one key.
std::set<std::string> KeysOf(const std::vector<LocalizationItem>& items) {
  std::set<std::string> keys;
  for (const LocalizationItem& item : items) keys.insert(item.key);
  return keys;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  // A null argument unsets the variable, so the locale of the machine running the tests cannot
  // decide a result.
  LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    // An empty optional marks a variable that did not exist before; it is unset again rather than
    // left holding an empty text.
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void Set(const std::string& name, const char* value) {
    // The old value is copied into saved_ before setenv runs, because the text getenv points to
    // may not survive a change of the environment.
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LanguageFilesTest, EveryLanguageHoldsTheKeysOfEnglishAndEveryKeyTheCodeUses) {
  auto read = [](const std::string& code) {
    std::string text;
    EXPECT_TRUE(engine::FileIO::ReadText(LocalizedManager::FileOf(code), text)) << code;
    return LocalizedManager::ParseItems(text);
  };
  const std::vector<LocalizationItem> english = read("en-US");
  const std::set<std::string> englishKeys = KeysOf(english);
  // English may hold more keys than the code lists, but not fewer.
  for (const std::string& key : LocalizedManager::KeysUsedByCode()) EXPECT_TRUE(englishKeys.count(key)) << key;

  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    SCOPED_TRACE(language.code);
    const std::vector<LocalizationItem> items = read(language.code);
    // Equal sets fail both on a key this language lacks and on one that English does not have.
    EXPECT_EQ(KeysOf(items), englishKeys);
    EXPECT_EQ(items.size(), KeysOf(items).size()) << "a key appears twice";
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string& value = items[i].value;
      EXPECT_FALSE(value.empty()) << items[i].key;
      EXPECT_EQ(engine::Utf8::Decode(value).find(engine::Utf8::kReplacement), std::u32string::npos)
          << items[i].key << " is not clean UTF-8";
      // The English value is taken by position, not looked up by key, so the language files have
      // to list their keys in the same order. Only keys that start with "base_" are compared here.
      if (language.code != "en-US" && items[i].key.rfind("base_", 0) == 0) {
        EXPECT_NE(value, english[i].value) << items[i].key << " is not translated";
      }
    }
  }
}

class LocalizedManagerTest : public LocalizedWorldTest {};

TEST_F(LocalizedManagerTest, AMissingKeyShowsTheKeyWithoutBaseAndLogsTheErrorLine) {
  MakeManager();
  LocalizedManager::SetLocalized("en-US");
  engine::GameObject& label = Make("PlayLabel");
  // An empty line means the key is found and no error is expected. Each "base_" is cut from a
  // missing key, not just the leading one: base_Play_base_Now shows as Play_Now. The error names
  // the label when one is passed.
  struct Case {
    std::string key;
    const engine::GameObject* go;
    std::string shown, line;
  } cases[] = {
      {"base_LoadingPleaseWait", nullptr, "Loading, please wait...", ""},
      {"base_NoSuchKey", nullptr, "NoSuchKey", "[LocalizationHelper] base_NoSuchKey not found "},
      {"base_Play_base_Now", &label, "Play_Now", "[LocalizationHelper] base_Play_base_Now not found  PlayLabel"},
      {"Plain", nullptr, "Plain", "[LocalizationHelper] Plain not found "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (!c.line.empty()) log.Expect(LogLevel::Error, c.line);
    EXPECT_EQ(LocalizedManager::Key(c.key, c.go), c.shown);
  }
}

// Unlike a key missing from a loaded table, this state shows dots and has no error line to expect.
TEST_F(LocalizedManagerTest, WithoutAManagerOrATableEveryKeyReadsAsDots) {
  EXPECT_EQ(LocalizedManager::Key(LocalizedManager::Keys::LoadingPleaseWait), "...");
  MakeManager();  // nothing loaded yet
  EXPECT_EQ(LocalizedManager::Key(LocalizedManager::Keys::LoadingPleaseWait), "...");
}

TEST_F(LocalizedManagerTest, SwitchingTheLanguageRefreshesEveryRegisteredLabel) {
  MakeManager();
  LocalizedManager::SetLocalized("en-US");
  UILocalizedText& status = MakeLabel("Status", "base_LoadingPleaseWait");
  UILocalizedText& on = MakeLabel("MusicOn", "On", Style::ToUpper);
  UILocalizedText& off = MakeLabel("MusicOff", "Off", Style::ToLower);
  off.gameObject().SetActive(false);  // a hidden label is refreshed when it shows again
  EXPECT_EQ(TextOf(status), "Loading, please wait...");
  EXPECT_EQ(TextOf(on), "ON");

  int notified = 0;
  // Subscribed after the English load, so the count covers the ru-RU switch alone.
  LocalizedManager::onSetLocalized().Subscribe(this, "count", [&] { ++notified; });
  LocalizedManager::SetLocalized("ru-RU");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(LocalizedManager::Current().code, "ru-RU");
  EXPECT_EQ(TextOf(status), "Загрузка, пожалуйста, подождите...");
  EXPECT_EQ(TextOf(on), "ВКЛ.");
  off.gameObject().SetActive(true);
  EXPECT_EQ(TextOf(off), "выкл.");

  LocalizedManager::SetLocalized("ja-JP");
  EXPECT_EQ(TextOf(status), "読み込み中です。しばらくお待ちください…");
  // This label is active by now, so the switch itself refreshes it.
  EXPECT_EQ(TextOf(off), "オフ");

  // Loading the same language again writes no label.
  const int writes = status.writes();
  LocalizedManager::SetLocalized("ja-JP");
  EXPECT_EQ(status.writes(), writes);
  EXPECT_EQ(engine::SettingsStore::Shared().GetString("localize"), "ja-JP");
}

TEST_F(LocalizedManagerTest, TheSystemLanguageChoosesOnlyAmongTheGamesLanguages) {
  // LC_ALL wins over LC_MESSAGES, and that over LANG: pt_PT@euro, ru_RU and en_US together give
  // pt-BR. The language part decides, so pt_PT still finds pt-BR and a bare "es" finds es-ES,
  // while encoding and modifier suffixes are dropped.
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "en-US"},  // German devices start in English
      {nullptr, nullptr, "ja_JP.UTF-8", "ja-JP"},  {nullptr, "ko_KR.UTF-8", "en_GB.UTF-8", "ko-KR"},
      {"pt_PT@euro", "ru_RU", "en_US", "pt-BR"},   {nullptr, nullptr, "es", "es-ES"},
      {nullptr, nullptr, "ru_RU.KOI8-R", "ru-RU"}, {nullptr, nullptr, "C", "en-US"},
      {nullptr, nullptr, nullptr, "en-US"},
  };
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    LocaleEnvironment env(c.lcAll, c.lcMessages, c.lang);
    // The empty code asks for the system language. The setting still holds the previous row's
    // language here, so each row also shows that the environment overrides it.
    LocalizedManager::SetLocalized("");
    EXPECT_EQ(engine::SettingsStore::Shared().GetString("localize"), c.code);
    EXPECT_EQ(LocalizedManager::Current().code, c.code);
  }
}

TEST_F(LocalizedManagerTest, AStoredLanguageLoadsAtStartOnlyWhenItIsOneOfTheLanguages) {
  // Stored before the manager exists, because with loadAtStart the setting is read by the time the
  // first frame has run.
  engine::SettingsStore::Shared().SetString("localize", "ko-KR");
  MakeManager(true);
  Frames(1);
  EXPECT_EQ(LocalizedManager::Current().code, "ko-KR");
  EXPECT_EQ(LocalizedManager::Key("On"), "켜짐");

  // A stored value that is no language of the game would otherwise name a file anywhere.
  for (const char* stored : {"../data/config", "fr-FR", "en-US/../ja-JP"}) {
    SCOPED_TRACE(stored);
    engine::SettingsStore::Shared().SetString("localize", stored);
    log.Expect(LogLevel::Warning, std::string("Cannot find file! ") + stored + ".json");
    // Here the empty code means the stored value. The refused value is replaced by en-US in the
    // settings as well, so the next load does not meet it again.
    LocalizedManager::LoadLocalized("");
    EXPECT_EQ(LocalizedManager::Current().code, "en-US");
    EXPECT_EQ(engine::SettingsStore::Shared().GetString("localize"), "en-US");
    EXPECT_EQ(LocalizedManager::Key("On"), "On");
  }
  LocalizedManager::LoadLocalized("en-UK");  // read as en-US
  EXPECT_EQ(LocalizedManager::Current().code, "en-US");
}

TEST_F(LocalizedManagerTest, ABrokenFileKeepsTheLanguageTheLabelsHadAndADuplicateKeepsItsFirstValue) {
  // The first WriteLanguage call switches to the test's own assets folder, so just the three
  // languages written here have a file.
  WriteLanguage("en-US", R"({"items": [{"key": "Hello", "value": "Hello"}, {"key": "Hello", "value": "Second"}]})");
  // Cut off after the first item, so it is not JSON at all; the Spanish file below is valid JSON
  // whose item lacks its value. The two fail at different checks and log different errors.
  WriteLanguage("de-DE", R"({"items": [{"key": "Hello", "value": "Hallo"})");
  WriteLanguage("es-ES", R"({"items": [{"key": "Hello"}]})");
  MakeManager();
  log.Expect(LogLevel::Error, "Hello is EXIT");
  LocalizedManager::SetLocalized("en-US");
  UILocalizedText& hello = MakeLabel("Hello", "Hello");
  EXPECT_EQ(TextOf(hello), "Hello");

  log.Expect(LogLevel::Error, "[LocalizationHelper] SetLocalized: not valid JSON");
  LocalizedManager::SetLocalized("de-DE");
  log.Expect(LogLevel::Error, "[LocalizationHelper] SetLocalized: items[0]: expected texts 'key' and 'value'");
  LocalizedManager::SetLocalized("es-ES");
  // Both loads failed before anything was replaced: label, table and current language are still
  // the English ones.
  EXPECT_EQ(TextOf(hello), "Hello");
  EXPECT_EQ(LocalizedManager::Key("Hello"), "Hello");
  EXPECT_EQ(LocalizedManager::Current().code, "en-US");

  // A language without a file falls back to English.
  log.Expect(LogLevel::Warning, "Cannot find file! ko-KR.json");
  LocalizedManager::SetLocalized("ko-KR");
  EXPECT_EQ(engine::SettingsStore::Shared().GetString("localize"), "en-US");
}

TEST_F(LocalizedManagerTest, TheLanguageButtonsStepThroughTheListAndWrapAtBothEnds) {
  LocalizedManager& manager = MakeManager();
  LocalizedManager::SetLocalized("en-US");
  // English is first in the list and Russian last, so one step back from English wraps to ru-RU
  // and one step on returns.
  manager.NextLanguage(-1);
  EXPECT_EQ(LocalizedManager::Current().code, "ru-RU");
  manager.NextLanguage(+1);
  EXPECT_EQ(LocalizedManager::Current().code, "en-US");
  manager.NextLanguage(+1);
  EXPECT_EQ(LocalizedManager::Current().code, "de-DE");
  EXPECT_EQ(LocalizedManager::Key("On"), "An");
  EXPECT_EQ(engine::SettingsStore::Shared().GetString("localize"), "de-DE");
}

TEST_F(LocalizedManagerTest, ASecondManagerIsRemovedAndTheFirstStays) {
  LocalizedManager& first = MakeManager();
  MakeManager();
  // The frame lets the removal of the second manager take effect before the components are
  // counted.
  Frames(1);
  EXPECT_EQ(LocalizedManager::instance(), &first);
  EXPECT_EQ(world->FindComponents<LocalizedManager>().size(), 1u);
}

TEST(UILocalizedTextTest, LetterCaseCoversLatinAccentsAndCyrillicAndLeavesOtherScriptsAlone) {
  EXPECT_EQ(UILocalizedText::Styled("Español ñ", Style::ToUpper), "ESPAÑOL Ñ");
  EXPECT_EQ(UILocalizedText::Styled("ÜBER ß", Style::ToLower), "über ß");
  // Ё lies outside the contiguous А to Я range of Unicode, so a plain range shift would miss it.
  EXPECT_EQ(UILocalizedText::Styled("Ещё раз", Style::ToUpper), "ЕЩЁ РАЗ");
  EXPECT_EQ(UILocalizedText::Styled("ВЫКЛ", Style::ToLower), "выкл");
  EXPECT_EQ(UILocalizedText::Styled("オン 켜짐", Style::ToUpper), "オン 켜짐");
  EXPECT_EQ(UILocalizedText::Styled("MiXeD", Style::Normal), "MiXeD");
}

}  // namespace
