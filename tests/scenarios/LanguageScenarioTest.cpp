// The game's own messages speak the language the player chose: the banner as play starts, the stage's name, the quit
// popup of the back key, the skin shop's names and the advert facade's notices, in English exactly as the game has
// always written them and in German from the shipped language file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "outcome/PopupSkin.h"
#include "outcome/UISkinBtn.h"
#include "support/GameScenario.h"
#include "ui/LocalizedManager.h"
#include "ui/PopupMes.h"
#include "ui/UIPerfectToast.h"
#include "ui/UIToast.h"
#include "ui/screens/UIInGame.h"

namespace {

struct LanguageCase {
  const char* code;
  std::vector<std::string> banners;  // one of them, by chance
  const char* stageName;
  const char* quitTitle;
  const char* quitMessage;
  const char* quitButton;
  const char* thanksForWatching;
  const char* knightSkin;
};

class LanguageScenario : public GameScenario, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  static std::string TextOf(const engine::Handle<engine::Text>& label) { return label ? label->text : "<none>"; }

  void BackKey() {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Frames(1);
  }
};

TEST_P(LanguageScenario, TheGamesOwnMessagesSpeakTheChosenLanguage) {
  const LanguageCase& language = GetParam();
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  LocalizedManager::SetLocalized(language.code);

  BackKey();
  ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsShow; }, 120));
  PopupMes* popup = PopupMes::instance();
  EXPECT_EQ(TextOf(popup->title), language.quitTitle);
  EXPECT_EQ(TextOf(popup->message), language.quitMessage);
  EXPECT_EQ(TextOf(popup->cancelButtonContent), language.quitButton);
  BackKey();  // closes the popup
  ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsHide; }, 120));

  Press("UIMainScreen/skinButton");
  ASSERT_TRUE(RunUntil([] { return PopupSkin::instance()->anim->Status() == UIAnimStatus::IsShow; }, 120));
  std::vector<std::string> names;
  for (UISkinBtn* row : world->FindComponents<UISkinBtn>()) names.push_back(TextOf(row->txtName));
  EXPECT_NE(std::find(names.begin(), names.end(), language.knightSkin), names.end()) << "the skin shop's rows";
  BackKey();  // closes the shop
  ASSERT_TRUE(RunUntil([] { return PopupSkin::instance()->anim->Status() == UIAnimStatus::IsHide; }, 120));

  AdsManager::ShowNotice(AdEvent::Success);
  Frames(2);
  EXPECT_EQ(TextOf(UIToast::instance()->message), language.thanksForWatching);
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));

  Press("UIMainScreen/playButton");
  ASSERT_TRUE(RunUntilState(GameState::Play, 900));
  EXPECT_EQ(TextOf(UIInGame::instance()->stageName), language.stageName);
  const std::string banner = TextOf(UIPerfectToast::instance()->textMes);
  EXPECT_NE(std::find(language.banners.begin(), language.banners.end(), banner), language.banners.end()) << banner;
}

std::vector<LanguageCase> EnglishAndGerman() {
  LanguageCase english{"en-US",
                       {"LET'S HUNT!!!", "KILL'EM ALL!!!"},
                       "Stage 1",
                       "QUIT!?",
                       "Do you realy want to quit!?",
                       "Quit",
                       "Thanks for watching!",
                       "Knight"};
  LanguageCase german{"de-DE",
                      {"AUF ZUR JAGD!!!", "ERLEDIGE SIE ALLE!!!"},
                      "Level 1",
                      "BEENDEN!?",
                      "Willst du das Spiel wirklich beenden?",
                      "Beenden",
                      "Danke fürs Zuschauen!",
                      "Ritter"};
  return {english, german};
}

std::string LanguageCaseName(const ::testing::TestParamInfo<LanguageCase>& language) {
  std::string name = language.param.code;
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}

INSTANTIATE_TEST_SUITE_P(EnglishAndGerman, LanguageScenario, ::testing::ValuesIn(EnglishAndGerman()), LanguageCaseName);

// The language buttons on the main menu step through the seven languages in their order, wrapping at both ends; each
// step stores the choice, loads it and rewrites the captions and the name between the buttons.
class LanguageButtonsScenario : public GameScenario {};

TEST_F(LanguageButtonsScenario, StepThroughTheLanguagesAndWrapAtBothEnds) {
  Boot();
  ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  LocalizedManager::SetLocalized("en-US");
  auto shown = [this](const char* path) {
    engine::GameObject* go = Find(path);
    const engine::Text* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
  };
  struct Step {
    const char* button;
    const char* code;
    const char* name;
    const char* playCaption;
  };
  const Step steps[] = {
      {"nextLanguageButton", "de-DE", "Deutsch", "SPIELEN"},
      {"previousLanguageButton", "en-US", "English", "PLAY"},
      {"previousLanguageButton", "ru-RU", "Русский", "ИГРАТЬ"},  // from the first back to the last
      {"nextLanguageButton", "en-US", "English", "PLAY"},        // and from the last on to the first
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    Press(std::string("UIMainScreen/languageSwitch/") + step.button);
    EXPECT_EQ(LocalizedManager::Current().code, step.code);
    EXPECT_EQ(engine::SettingsStore::Shared().GetString(LocalizedManager::kSettingsKey, ""), step.code);
    EXPECT_EQ(shown("UIMainScreen/languageSwitch/currentLanguage"), step.name);
    EXPECT_EQ(shown("UIMainScreen/playButton"), step.playCaption);
  }
}

}  // namespace
