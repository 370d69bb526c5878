/*
 * Checks that captions, wheel slices and toasts follow the chosen language, and that text keys are
 * unique and carry the prefix of their area. The fixture derives a German table from the English
 * one, writes both to a temporary asset folder and builds the result screens on top. Tests then
 * switch the language and read the labels back by path, or run a short vote and read its cells.
 * The key test needs no world and walks the text lists directly.
 */
#include "outcome/OutcomeTexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "PopupVoteTestScene.h"
#include "engine/storage/FileIO.h"
#include "flow/FlowTexts.h"
#include "outcome/ResultLayout.h"
#include "outcome/UIGameOver.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "ui/LocalizedManager.h"
#include "ui/ShellTexts.h"
#include "ui/UIToast.h"

namespace {

// The vote popup and the result screens over language files of the test's own: English as shipped, and a German
// table that differs from it only in the captions the test looks at.
class OutcomeTextsTest : public PopupVoteTestScene {
 protected:
  // The order matters: the shipped English file is read while the asset folder is still the real
  // one, both language files are written, and only then is the folder redirected and a language
  // set.
  OutcomeTextsTest() {
    std::string english;
    EXPECT_TRUE(engine::FileIO::ReadText(LocalizedManager::FileOf("en-US"), english));
    std::string german;
    for (const LocalizationItem& item : LocalizedManager::ParseItems(english)) {
      std::string value = item.value;
      if (item.key == OutcomeTexts::VoteTitle.key) value = "Wer ist der Hochstapler?";
      if (item.key == OutcomeTexts::Menu.key) value = "MENÜ";
      if (item.key == OutcomeTexts::VoteNobody.key) value = "Niemand";
      if (item.key == OutcomeTexts::ParticipantNameKey("Red")) value = "Rot";
      if (item.key == OutcomeTexts::ParticipantNameKey("Blue")) value = "Blau";
      if (item.key == OutcomeTexts::VoteYou.key) value = "Du ({0})";
      if (item.key == OutcomeTexts::VoteHasVoted.key) value = "{0} hat abgestimmt.";
      // The table is put together as JSON text by hand, with a separator before every item but the
      // first. Only values are escaped; keys are written as they are.
      german += std::string(german.empty() ? "" : ",\n") + R"({"key": ")" + item.key + R"(", "value": ")" +
                Escaped(value) + R"("})";
    }
    std::filesystem::create_directories(assets_.path() / "lang");
    std::ofstream(assets_.path() / "lang" / "en-US.json") << english;
    std::ofstream(assets_.path() / "lang" / "de-DE.json") << R"({"items": [)" << german << "]}";
    override_.emplace(ScopedFolderOverride::Folder::Assets, assets_.path());

    engine::GameObject& go = Make("LocalizedManager");
    // The object is inactive while the component is added, so that loadAtStart is already false
    // when activation lets it start. The language is then chosen explicitly.
    go.SetActive(false);
    go.AddComponent<LocalizedManager>().loadAtStart = false;
    go.SetActive(true);
    LocalizedManager::SetLocalized("en-US");
    EXPECT_EQ(ResultLayout::Build(*world, true), "");
    Frames(1);
  }

  // Puts a backslash before quotes and backslashes and writes a newline as \n, so that say "hi"
  // becomes say \"hi\". Other bytes pass unchanged, which keeps the UTF-8 of a word like MENÜ
  // intact.
  static std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
  }

  // A missing control or label gives a text that names the path, so the comparison in the test
  // fails with a readable message and no null pointer is followed.
  std::string CaptionAt(const std::string& path) {
    engine::GameObject* go = ControlPath::Find(*world, path);
    if (!go) return "<no " + path + ">";
    const engine::Text* text = go->GetComponentInChildren<engine::Text>(true);
    return text ? text->text : "<no label under " + path + ">";
  }

  // Spins a wheel of the player, nobody and the crewmate with id 1 in a language: its slices carry `names`, and that
  // crewmate announcing its vote shows `announced`.
  void LanguageAndNames(const std::string& code, const std::vector<std::string>& names, const std::string& announced) {
    SCOPED_TRACE(code);
    LocalizedManager::SetLocalized(code);
    Vote(VoteMode::Spin, {1, -1, 0});
    Frames(2);
    std::vector<std::string> shown;
    VoteCell* crewmate = nullptr;
    for (VoteCell* cell : world->FindComponents<VoteCell>()) {
      shown.push_back(cell->txtName ? cell->txtName->text : "<no name>");
      if (cell->data.id == 1) crewmate = cell;
    }
    // The names are looked up anywhere among the slices, so the order on the wheel does not
    // matter.
    for (const std::string& name : names) EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
    ASSERT_NE(crewmate, nullptr);
    crewmate->VoteDone();
    Frames(2);
    EXPECT_EQ(UIToast::instance()->message->text, announced);
    // The spin is run to its end and the toast removed, so that the next language can open a vote
    // of its own.
    ASSERT_TRUE(FinishSpin());
    ClearToast();
  }

  // Declared before override_, so it is destroyed after it: the asset folder is redirected back
  // before the temporary files vanish. The override is optional because it may begin only after
  // the English file has been read.
  TempDir assets_{"crewfall-outcome-lang"};
  std::optional<ScopedFolderOverride> override_;
};

TEST_F(OutcomeTextsTest, CaptionsOnShowFollowTheLanguageBothWays) {
  Vote(VoteMode::Spin, {1, 2, -1, 0});
  Frames(2);
  UIGameOver* result = ControlPath::Find(*world, "UIGameOver")->GetComponent<UIGameOver>();
  ASSERT_NE(result, nullptr);
  // The result screen is shown along with the open vote, so a single language change has to reach
  // both.
  result->gameObject().SetActive(true);
  Frames(1);
  ASSERT_EQ(CaptionAt("PopupVote/title"), "Who is the Impostor?");
  ASSERT_EQ(CaptionAt("UIGameOver/backButton"), "MENU");

  // No frame runs between the change and the checks, so labels on show must be updated within
  // SetLocalized.
  LocalizedManager::SetLocalized("de-DE");
  EXPECT_EQ(CaptionAt("PopupVote/title"), "Wer ist der Hochstapler?");
  EXPECT_EQ(CaptionAt("UIGameOver/backButton"), "MENÜ");
  EXPECT_EQ(CaptionAt("UIGameOver/restartButton"), "RETRY");  // a key the table holds unchanged

  LocalizedManager::SetLocalized("en-US");
  EXPECT_EQ(CaptionAt("PopupVote/title"), "Who is the Impostor?");
  EXPECT_EQ(CaptionAt("UIGameOver/backButton"), "MENU");
}

// The wheel's "nobody" and the authored colour names are shown in the player's language, in the slices and in the
// toasts that name a participant; a name the languages do not know is shown as authored.
TEST_F(OutcomeTextsTest, ParticipantsAreNamedInTheLanguage) {
  LanguageAndNames("en-US", {"Noone", "Blue", "You (Red)"}, "Blue has been voted.");
  // The name is translated first and then put into the pattern: Red becomes Rot, and "Du ({0})"
  // turns it into "Du (Rot)".
  LanguageAndNames("de-DE", {"Niemand", "Blau", "Du (Rot)"}, "Blau hat abgestimmt.");
  EXPECT_EQ(OutcomeTexts::ParticipantName("Teal"), "Teal");
}

TEST(OutcomeTextsKeysTest, EveryKeyIsOfItsAreaAndUsedOnce) {
  // One set serves all three loops, so a key used in two areas is caught as well as one repeated
  // within its own list.
  std::set<std::string> seen;
  for (const HudText& text : OutcomeTexts::All()) {
    const std::string key = text.key;
    EXPECT_TRUE(key.rfind("vote_", 0) == 0 || key.rfind("result_", 0) == 0 || key.rfind("shop_", 0) == 0) << key;
    EXPECT_TRUE(seen.insert(key).second) << key << " twice";
    EXPECT_STRNE(text.english, "") << key;
  }
  for (const HudText& text : FlowTexts::All()) {
    EXPECT_EQ(std::string(text.key).rfind("flow_", 0), 0u) << text.key;
    EXPECT_TRUE(seen.insert(text.key).second) << text.key << " twice";
  }
  for (const HudText& text : ShellTexts::All()) {
    EXPECT_EQ(std::string(text.key).rfind("shell_", 0), 0u) << text.key;
    EXPECT_TRUE(seen.insert(text.key).second) << text.key << " twice";
  }
}

}  // namespace
