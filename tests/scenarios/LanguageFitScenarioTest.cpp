// Every language's texts fit the labels that show them, in the booted game: the keyed labels of every screen and
// popup, and the texts the code writes into toasts, popups, the banner, the vote and the stage screen. Each text is
// measured with the game's own font in its label's rectangle, the way the label lays it out: a label that does not
// wrap must hold the text on one line; one that wraps must hold all its lines and never break a word of a language
// that spaces its words.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/SkinsAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/storage/FileIO.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Format.h"
#include "flow/FlowTexts.h"
#include "flow/UILoadGame.h"
#include "outcome/OutcomeTexts.h"
#include "outcome/PopupReward.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupVote.h"
#include "outcome/PopupWeapon.h"
#include "outcome/UIGameOver.h"
#include "outcome/VoteCell.h"
#include "support/GameScenario.h"
#include "ui/LocalizedManager.h"
#include "ui/PopupMes.h"
#include "ui/ShellTexts.h"
#include "ui/UIAdCard.h"
#include "ui/UILocalizedText.h"
#include "ui/UIPerfectToast.h"
#include "ui/UIToast.h"
#include "ui/screens/HudTexts.h"
#include "ui/screens/PopupRating.h"
#include "ui/screens/UIInGame.h"

namespace {

using LanguageTable = std::map<std::string, std::string>;

// Reads a language's file directly, so the active language stays as it is. The check is EXPECT
// because gtest's fatal assertions cannot be used in a function that returns a value. If a key is
// repeated, emplace keeps its first value.
LanguageTable TableOf(const std::string& code) {
  std::string text;
  EXPECT_TRUE(engine::FileIO::ReadText(LocalizedManager::FileOf(code), text)) << code;
  LanguageTable table;
  for (const LocalizationItem& item : LocalizedManager::ParseItems(text)) table.emplace(item.key, item.value);
  return table;
}

// Kana, kanji and full-width forms: lines of these may break between any two characters.
bool BreaksAnywhere(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Why the label cannot show the text, or "" when it can.
std::string WhyNotFitting(const engine::Text& label, const std::string& text) {
  // The rectangle is the one the last layout produced, so LayoutNow must have run since the label
  // was created.
  const engine::Rect box = engine::RectTransform::Of(label.gameObject()).rect();
  const engine::TextStyle style = label.Style();
  // Width 0 measures without wrapping, so a label that does not wrap gets the full length of its
  // text compared with its box.
  const glm::vec2 laid = engine::TextLayout::Measure(text, style, label.wordWrap ? box.width : 0.f);
  // Gathered up front for every failure message: the width on a single line beside the laid-out
  // size and the box shows whether the text is slightly or far too long.
  const std::string sizes = " (" + engine::FormatDefault(engine::TextLayout::Measure(text, style).x) +
                            " wide on one line, laid " + engine::FormatDefault(laid.x) + "x" +
                            engine::FormatDefault(laid.y) + " in " + engine::FormatDefault(box.width) + "x" +
                            engine::FormatDefault(box.height) + ")";
  // Half a unit of slack absorbs rounding: in a box 200 wide, 200.4 passes and 201 fails.
  if (laid.x > box.width + 0.5f) return "is wider than its label" + sizes;
  // Height gets a tenth more besides the half unit: a box 40 high accepts up to 44.5, which still
  // refuses a whole extra line in a label of a few lines.
  if (laid.y > box.height * 1.1f + 0.5f) return "takes more lines than its label holds" + sizes;
  if (!label.wordWrap) return "";
  std::string word;
  // Judges the word collected so far and empties it for the next one; the copy in broken must be
  // taken before the clear, because the message quotes it. An empty word, as between two spaces,
  // counts as fitting. A single character that may break anywhere exempts the whole word, since
  // the layout may then split it legitimately.
  auto wordFits = [&] {
    const std::u32string letters = engine::Utf8::Decode(word);
    bool spaced = !letters.empty();
    for (char32_t c : letters) spaced = spaced && !BreaksAnywhere(c);
    // A word wider than the box on its own cannot be kept whole by any choice of line breaks.
    const bool fits = !spaced || engine::TextLayout::Measure(word, style).x <= box.width + 0.5f;
    const std::string broken = word;
    word.clear();
    return fits ? std::string() : "breaks inside the word '" + broken + "'" + sizes;
  };
  // Going byte by byte is sound for UTF-8: the bytes of a space or a line feed never occur inside
  // a longer sequence, so no character is cut in two.
  for (char c : text) {
    if (c != ' ' && c != '\n') {
      word += c;
      continue;
    }
    if (std::string why = wordFits(); !why.empty()) return why;
  }
  // The last word has no separator behind it, so the loop has not judged it yet.
  return wordFits();
}

// What fills a text's "{0}": the case's own argument, each crewmate's name in turn, or the player's name (as the vote
// names them, in the active language).
enum class FitArgument { Given, EachCrewmate, ThePlayer };

// A label that shows a name alone.
constexpr HudText kJustTheName{"", "{0}"};

// A label the code writes and the texts it writes there.
struct CodeWrittenText {
  // Names the row in the failure trace.
  const char* where;
  // A function rather than a pointer, so the label is looked up when the row is checked, through
  // the instance that exists then.
  std::function<engine::Text*()> label;
  std::vector<HudText> texts;
  // Used only with FitArgument::Given; the other two fills replace it with participants' names.
  std::string argument;
  FitArgument fill = FitArgument::Given;
};

// Boots the game for each test and waits for the menu, then forces a layout so that the labels'
// rectangles hold real sizes before anything is measured. A fatal failure in SetUp keeps the test
// body from running on a game that never reached Idle.
class LanguageFitScenario : public GameScenario {
 protected:
  void SetUp() override {
    Boot();
    ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
    world->system<engine::UISystem>().LayoutNow();
  }
};

// Walks the keyed labels once per language and measures each with the text from that language's
// file. The game is not switched over: the text is built here the way the label would get it, by
// filling in the argument and then applying the label's style.
TEST_F(LanguageFitScenario, EveryKeyedLabelHoldsItsTextInEveryLanguage) {
  const std::vector<UILocalizedText*> labels = world->FindComponents<UILocalizedText>(true);
  // Without a lower bound, a search that found no labels would let the loops below pass having
  // checked nothing.
  ASSERT_GT(labels.size(), 20u) << "the screens' captions are keyed";
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    SCOPED_TRACE(language.code);
    const LanguageTable table = TableOf(language.code);
    for (const UILocalizedText* keyed : labels) {
      const engine::Text* label = keyed->uiText.get();
      // A component without a text label or without a key has nothing to look up or measure.
      if (!label || keyed->key.empty()) continue;
      const auto found = table.find(keyed->key);
      // Fatal, because the next line reads found->second, which is invalid when the key is absent.
      ASSERT_NE(found, table.end()) << keyed->key;
      // 99 stands in for a number in texts that have a "{0}", so a caption is measured with two
      // digits in place. The style comes last because it must also cover the argument.
      const std::string text = UILocalizedText::Styled(engine::Format(found->second, 99), keyed->textStyle);
      EXPECT_EQ(WhyNotFitting(*label, text), "")
          << keyed->gameObject().name() << " (" << keyed->key << ") \"" << text << "\"";
    }
  }
}

// Covers texts that have no keyed label: each row pairs a label with the texts the code may put
// there, and each text is measured with each argument in each language. A new text written from
// code needs an entry in the row of its label, or its fit goes unchecked.
TEST_F(LanguageFitScenario, TextsTheCodeWritesFitTheirLabelsInEveryLanguage) {
  // The advert card is built here by the test, after SetUp has done its layout, so a second
  // LayoutNow is needed before its countdown label has a usable rectangle.
  engine::GameObject& adNetwork = world->CreateGameObject("FitAdNetwork");
  UIAdCard& adCard = UIAdCard::Build(*world, adNetwork.AddComponent<LocalAdNetwork>());
  world->system<engine::UISystem>().LayoutNow();
  // The cells are measured on their templates, so no vote has to be opened to have a wheel or a
  // ballot on hand. The rows below capture these helpers and adCard by reference, which holds
  // because all of them live until the end of the test.
  auto spinCell = [] { return PopupVote::instance()->spinCellTemplate.get(); };
  auto ballotCell = [] { return PopupVote::instance()->votingCellTemplate.get(); };
  const std::vector<CodeWrittenText> cases = {
      {"toast",
       [] { return UIToast::instance()->message.get(); },
       {HudTexts::NobodyDied,
        HudTexts::CleanUp,
        HudTexts::LightOff,
        HudTexts::Vent,
        HudTexts::Map,
        HudTexts::Hide,
        HudTexts::AddTime,
        HudTexts::MoneyX3,
        HudTexts::MissionsScheduled,
        HudTexts::KillCrewmates,
        HudTexts::KillCrewmate,
        HudTexts::TakeMoney,
        HudTexts::KillEmAll,
        HudTexts::MissionCompleted,
        HudTexts::AllMissions,
        HudTexts::RateThanks,
        OutcomeTexts::VoteNotFound,
        OutcomeTexts::VoteGoodLuck,
        OutcomeTexts::NotEnoughMoney,
        ShellTexts::AdThanks,
        ShellTexts::AdNoInternet,
        ShellTexts::AdNotReady,
        ShellTexts::AdFailed,
        ShellTexts::AdLoading},
       "10/10"},  // as wide as a mission count or a number of seconds
      {"toast naming a crewmate",
       [] { return UIToast::instance()->message.get(); },
       {OutcomeTexts::VoteHasVoted, OutcomeTexts::VoteEjected},
       "",
       FitArgument::EachCrewmate},
      {"message title",
       [] { return PopupMes::instance()->title.get(); },
       {HudTexts::BackTitle, HudTexts::ConnectionTitle, FlowTexts::QuitTitle, FlowTexts::UpdateTitle},
       ""},
      {"message text",
       [] { return PopupMes::instance()->message.get(); },
       {HudTexts::BackMessage, HudTexts::ConnectionMessage, FlowTexts::QuitMessage, FlowTexts::UpdateMessage},
       ""},
      {"message confirm button",
       [] { return PopupMes::instance()->confirmButtonContent.get(); },
       {HudTexts::No, HudTexts::Okie, HudTexts::Cancel, FlowTexts::Update},
       ""},
      {"message cancel button",
       [] { return PopupMes::instance()->cancelButtonContent.get(); },
       {HudTexts::Ok, HudTexts::Cancel, FlowTexts::Quit, FlowTexts::UpdateLater},
       ""},
      {"reward title",
       [] { return PopupReward::instance()->titleReward.get(); },
       {FlowTexts::OfferTitle, HudTexts::GiftTitle},
       "1000"},
      {"reward text",
       [] { return PopupReward::instance()->descriptionReward.get(); },
       {FlowTexts::OfferMessage, HudTexts::GiftDescription},
       ""},
      {"banner",
       [] { return UIPerfectToast::instance()->textMes.get(); },
       {FlowTexts::LetsHunt, FlowTexts::KillEmAll, OutcomeTexts::HighScore},
       ""},
      {"stage name", [] { return UIInGame::instance()->stageName.get(); }, {HudTexts::StageName}, "21"},
      {"wheel slice", [&] { return spinCell()->txtName.get(); }, {OutcomeTexts::VoteNobody}, ""},
      {"wheel slice of a crewmate",
       [&] { return spinCell()->txtName.get(); },
       {kJustTheName},
       "",
       FitArgument::EachCrewmate},
      {"wheel slice of the player",
       [&] { return spinCell()->txtName.get(); },
       {OutcomeTexts::VoteYou},
       "",
       FitArgument::ThePlayer},
      {"ballot row", [&] { return ballotCell()->txtName.get(); }, {kJustTheName}, "", FitArgument::EachCrewmate},
      {"ballot row of the player",
       [&] { return ballotCell()->txtName.get(); },
       {OutcomeTexts::VoteYou},
       "",
       FitArgument::ThePlayer},
      {"ballot status",
       [&] { return ballotCell()->markVotingTxt.get(); },
       {OutcomeTexts::VoteReporter, OutcomeTexts::VoteDead, OutcomeTexts::VoteDiscuss, OutcomeTexts::VoteVoting,
        OutcomeTexts::VoteDone},
       ""},
      {"vote countdown",
       [] { return PopupVote::instance()->votingStatus.get(); },
       {OutcomeTexts::VoteVotingIn, OutcomeTexts::VoteProcessIn, OutcomeTexts::VoteResultIn},
       "15"},
      {"loading status",
       [] { return UILoadGame::instance()->statusLabel.get(); },
       {FlowTexts::Loading, FlowTexts::Processing, HudText{LocalizedManager::Keys::LoadingPleaseWait, ""}},
       ""},
      {"rating message", [] { return PopupRating::instance()->message.get(); }, {HudTexts::RateMessage}, ""},
      {"result title",
       [] { return UIGameOver::instance()->stageName.get(); },
       {OutcomeTexts::TaskCompleted, OutcomeTexts::ImpostorEjected},
       ""},
      {"revival line",
       [] { return UIGameOver::instance()->rebornByDes.get(); },
       {OutcomeTexts::FromCheckpoint, OutcomeTexts::SecondChance},
       ""},
      {"revival note",
       [] { return UIGameOver::instance()->rebornByInfo.get(); },
       {OutcomeTexts::NewRecord, OutcomeTexts::TryMore},
       ""},
      {"gems offer", [] { return UIGameOver::instance()->rebornByDiamondDes.get(); }, {OutcomeTexts::NotAvailable}, ""},
      {"advert countdown",
       [&] { return adCard.countdown.get(); },
       {ShellTexts::AdGoesOnIn, ShellTexts::AdCloseToGoOn, ShellTexts::AdRewardIn, ShellTexts::AdRewardEarned},
       "5"},
  };
  // The player stands at index 0 and the crewmates follow.
  const std::vector<VoteData>& participants = PopupVote::instance()->voteDatas;
  // With the player alone, the crewmate rows would have no arguments and pass without measuring a
  // text.
  ASSERT_GT(participants.size(), 1u);
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    SCOPED_TRACE(language.code);
    // Must come before the arguments are built: ParticipantName answers in the active language,
    // while the texts themselves come from the table read next.
    LocalizedManager::SetLocalized(language.code);
    const LanguageTable table = TableOf(language.code);
    // An empty key means the text is not translated and its English form is used as it stands;
    // that is how kJustTheName yields "{0}". A missing key is reported as a failure instead of
    // falling back to English, which would hide the gap, and the empty string lets the remaining
    // texts still be checked.
    auto textOf = [&](const HudText& text) {
      if (std::string(text.key).empty()) return std::string(text.english);
      const auto found = table.find(text.key);
      EXPECT_NE(found, table.end()) << text.key;
      return found == table.end() ? std::string() : found->second;
    };
    for (const CodeWrittenText& shown : cases) {
      SCOPED_TRACE(shown.where);
      const engine::Text* label = shown.label();
      // Fatal, since WhyNotFitting takes the label by reference and could not be given a null one.
      ASSERT_NE(label, nullptr);
      // There is one argument even when it is empty, so the inner loop below runs once for texts
      // that need none.
      std::vector<std::string> arguments{shown.argument};
      if (shown.fill == FitArgument::ThePlayer) arguments = {OutcomeTexts::ParticipantName(participants[0].name)};
      if (shown.fill == FitArgument::EachCrewmate) {
        arguments.clear();
        // Starts at 1 to leave out the player, whose label reads differently and has rows of its
        // own.
        for (size_t i = 1; i < participants.size(); ++i)
          arguments.push_back(OutcomeTexts::ParticipantName(participants[i].name));
      }
      for (const HudText& text : shown.texts)
        for (const std::string& argument : arguments) {
          // For the vote countdown "{0}" becomes "15"; for a crewmate row the same text is written
          // once per name, so the longest name in each language is among those measured.
          const std::string written = engine::Format(textOf(text), argument);
          EXPECT_EQ(WhyNotFitting(*label, written), "") << text.key << " \"" << written << "\"";
        }
    }
  }
}

// The language buttons show each language's own name between them.
TEST_F(LanguageFitScenario, EveryLanguagesNameFitsBetweenTheLanguageButtons) {
  // The label is found by its path in the scene, so renaming or moving one of these objects must
  // be followed here.
  engine::GameObject* current = Find("UIMainScreen/languageSwitch/currentLanguage");
  ASSERT_NE(current, nullptr);
  const engine::Text* label = current->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  // The active language is not switched, because each name comes straight from the list of
  // languages and needs no lookup.
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages())
    EXPECT_EQ(WhyNotFitting(*label, language.name), "") << language.name;
}

// The shops name every catalogue item in the player's language, in the row's name label.
TEST_F(LanguageFitScenario, EveryShopItemsNameFitsItsRowInEveryLanguage) {
  // The row template's label stands for all rows of its shop, so neither shop has to be opened and
  // filled; one label is measured against every name in the catalogue.
  const engine::Text* skinName = PopupSkin::instance()->itemTemplate->txtName.get();
  const engine::Text* weaponName = PopupWeapon::instance()->itemTemplate->txtName.get();
  ASSERT_NE(skinName, nullptr);
  ASSERT_NE(weaponName, nullptr);
  for (const LocalizationCode& language : LocalizedManager::DefaultLanguages()) {
    SCOPED_TRACE(language.code);
    // ItemName takes no language, so the names below follow whichever one is active; without this
    // call each round would measure the same names again.
    LocalizedManager::SetLocalized(language.code);
    for (const auto& skin : DataManager::SkinsAsset()->list) {
      const std::string name = OutcomeTexts::ItemName(UISkinBtn::kNameKeyPrefix, *skin);
      // The id is optional, and value_or keeps the failure message from throwing or reading an
      // absent one.
      EXPECT_EQ(WhyNotFitting(*skinName, name), "") << skin->id.value_or("") << " \"" << name << "\"";
    }
    for (const auto& weapon : DataManager::WeaponsAsset()->list) {
      // Weapons use their own key prefix and their own row label, so a name that fits the skin
      // shop proves nothing for this one.
      const std::string name = OutcomeTexts::ItemName(UIWeaponBtn::kNameKeyPrefix, *weapon);
      EXPECT_EQ(WhyNotFitting(*weaponName, name), "") << weapon->id.value_or("") << " \"" << name << "\"";
    }
  }
}

}  // namespace
