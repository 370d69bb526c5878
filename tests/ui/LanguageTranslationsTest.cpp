// Every language file is translated, not English left in place: a text identical to the English one is accepted
// only when it holds no word (a symbol such as the pause sign's "II") or is a word that language writes the same way.
// A key added with English placeholders in the other files fails here until it is translated.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/storage/FileIO.h"
#include "ui/LocalizedManager.h"

namespace {

std::map<std::string, std::string> TextsOf(const std::string& code) {
  std::string text;
  EXPECT_TRUE(engine::FileIO::ReadText(LocalizedManager::FileOf(code), text)) << code;
  std::map<std::string, std::string> texts;
  for (const LocalizationItem& item : LocalizedManager::ParseItems(text)) texts.emplace(item.key, item.value);
  return texts;
}

// A run of three Latin letters: a word a reader would notice left in English.
bool HoldsAWord(const std::string& text) {
  int run = 0;
  for (char c : text) {
    run = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? run + 1 : 0;
    if (run >= 3) return true;
  }
  return false;
}

TEST(LanguageTranslationsTest, NoLanguageLeavesEnglishWordsInPlace) {
  // Words these languages write as English does: loan words and names.
  const std::map<std::string, std::set<std::string>> sameInLanguage = {
      {"de-DE", {"SKINS", "SKIN", "GOLD", "VIDEO", "Normal", "Astronaut", "Ninja", "Golden", "Katana", "Bazooka"}},
      {"es-ES", {"Normal", "Chef", "Doctor", "Ninja", "Robot", "Katana"}},
      {"pt-BR", {"SKINS", "SKIN", "MENU", "Normal", "Chef", "Ninja", "Katana"}},
  };
  const std::map<std::string, std::string> english = TextsOf("en-US");
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    if (language.code == "en-US") continue;
    SCOPED_TRACE(language.code);
    const auto same = sameInLanguage.find(language.code);
    for (const auto& [key, text] : TextsOf(language.code)) {
      const auto original = english.find(key);
      if (original == english.end() || text != original->second || !HoldsAWord(text)) continue;
      const bool accepted = same != sameInLanguage.end() && same->second.count(text) > 0;
      EXPECT_TRUE(accepted) << key << " is still the English \"" << text << "\"";
    }
  }
}

}  // namespace
