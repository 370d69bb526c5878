// `crewfall assets check` on a small folder: one line per file, every problem with its place, and an exit code that
// says whether anything is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/commands/AssetsCheckCommand.h"
#include "flow/FlowTexts.h"
#include "outcome/OutcomeTexts.h"
#include "support/TempDir.h"
#include "ui/screens/HudTexts.h"

namespace {

using ::testing::HasSubstr;

// Each test writes its own little assets tree into a fresh temporary folder, runs the check over
// it and compares the printed text.
class AssetsCheckCommandTest : public ::testing::Test {
 protected:
  // An ofstream does not create folders, so the common ones are made here. Tests that need models,
  // data or lang create those themselves before writing.
  void SetUp() override {
    dir_ = temp_.path().string();
    std::filesystem::create_directories(dir_ + "/stages");
    std::filesystem::create_directories(dir_ + "/templates/efx");
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before Run
  // reads it. Writing the same path again replaces the file, which some tests use to change one
  // input between two runs. A failed write goes unreported here.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ + "/" + relative) << text; }

  // Both streams are emptied first, so a second run in one test is judged on its own output alone.
  int Run() {
    out_.str("");
    err_.str("");
    return RunAssetsCheck(dir_, out_, err_);
  }

  // A map without faults: the id matches the file name, both listed points stand in the grid, and
  // spawns 0 and 1 share one open floor.
  static constexpr const char* kGoodMap =
      "id: Stage_07\n"
      "cell: 1.5\n"
      "point a: WORK TEA 2\n"
      "point w: WAIT 1\n"
      "list: a w\n"
      "grid:\n"
      "##########\n"
      "#0.....a.#\n"
      "#.1......#\n"
      "#....w...#\n"
      "##########\n";

  TempDir temp_{"assets-check"};
  std::string dir_;
  std::ostringstream out_, err_;
};

TEST_F(AssetsCheckCommandTest, GoodFilesPassWithExitCodeZero) {
  Write("stages/Stage_07.map", kGoodMap);
  Write("templates/efx/Efx_Spark.json", R"({"components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}]})");
  EXPECT_EQ(Run(), 0) << out_.str();
  // The whole output is compared, which pins the order of the files and the wording of the counts:
  // "1 stage" but "0 skins".
  EXPECT_EQ(out_.str(),
            "ok  stages/Stage_07.map\n"
            "ok  templates/efx/Efx_Spark.json\n"
            "1 stage, 0 skins, 0 weapons, 0 languages; 2 files checked, 0 with problems\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(AssetsCheckCommandTest, EveryProblemIsListedUnderItsFileAndTheExitCodeIsOne) {
  Write("stages/Stage_07.map", kGoodMap);
  // Spawn 1 sealed in a pocket, and a stray character.
  Write("stages/Stage_08.map",
        "id: Stage_08\npoint a: WORK TEA 2\nlist: a\ngrid:\n"
        "##########\n"
        "#0.....a.#\n"
        "####.....#\n"
        "#1#....?.#\n"
        "##########\n");
  // A single number where the collider needs three, so the message has to name template, component
  // and field.
  Write("templates/Efx_Broken.json", R"({"components": [{"type": "BoxCollider", "fields": {"size": 2}}]})");
  // This template takes a name that the map already supplies. The template gets the blame, and the
  // map still passes.
  Write("templates/Stage_07.json", R"({"name": "Stage_07"})");
  EXPECT_EQ(Run(), 1);
  const std::string out = out_.str();
  EXPECT_THAT(out, HasSubstr("ok  stages/Stage_07.map\n"));
  EXPECT_THAT(out, HasSubstr("FAIL  stages/Stage_08.map\n"
                             "  stages/Stage_08.map: row 4, column 8 (line 8): unknown map character '?'\n"));
  EXPECT_THAT(out,
              HasSubstr("FAIL  templates/Efx_Broken.json\n"
                        "  templates/Efx_Broken.json: Efx_Broken: BoxCollider.size: expected a list of 3 numbers\n"));
  EXPECT_THAT(out, HasSubstr("FAIL  templates/Stage_07.json\n"
                             "  templates/Stage_07.json: name: a template named 'Stage_07' already comes from "
                             "stages/Stage_07.map\n"));
  // A stage that fails still counts as a stage: two maps are counted although one is broken.
  EXPECT_THAT(out, HasSubstr("\n2 stages, 0 skins, 0 weapons, 0 languages; 4 files checked, 3 with problems\n"));

  // Once the stray character is gone, the sealed spawn is what is left.
  Write("stages/Stage_08.map",
        "id: Stage_08\npoint a: WORK TEA 2\nlist: a\ngrid:\n"
        "##########\n"
        "#0.....a.#\n"
        "####.....#\n"
        "#1#......#\n"
        "##########\n");
  EXPECT_EQ(Run(), 1);
  // The '1' is the second character of its row, with walls on all four sides, hence column 2.
  EXPECT_THAT(out_.str(), HasSubstr("  stages/Stage_08.map: row 4, column 2 (line 8): spawn point 1 cannot be reached "
                                    "from the player's spawn '0'\n"));
}

TEST_F(AssetsCheckCommandTest, ModelsAreCheckedFieldByField) {
  std::filesystem::create_directories(dir_ + "/models");
  Write("models/Lamp.json", R"({"parts": [{"name": "Post", "shape": "cylinder", "size": [0.1, 1, 0.1]},)"
                            R"( {"name": "Shade", "parent": "Post", "pivot": [0, 1, 0], "shape": "cone"}]})");
  // Two separate faults in one file, an unknown shape and a parent name one letter short. Both
  // must be listed, so the check may not stop at the first. The second part has no shape at all,
  // and that draws no complaint.
  Write("models/Stool.json", R"({"parts": [{"name": "Seat", "shape": "cube"}, {"name": "Leg", "parent": "Sea"}]})");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(out_.str(),
            "ok  models/Lamp.json\n"
            "FAIL  models/Stool.json\n"
            "  models/Stool.json: parts[0].shape: unknown shape 'cube' (expected box, plane, sphere, capsule, "
            "cylinder or cone)\n"
            "  models/Stool.json: parts[1].parent: no part 'Sea' before this one (parents come first)\n"
            "0 stages, 0 skins, 0 weapons, 0 languages; 2 files checked, 1 with problems\n");
}

TEST_F(AssetsCheckCommandTest, DataFilesAreReadByTheGamesOwnReaders) {
  Write("stages/Stage_07.map", kGoodMap);
  std::filesystem::create_directories(dir_ + "/data");
  // Valid JSON of the wrong form, so merely parsing it would not find the fault. Just the path is
  // pinned below, leaving the reader's wording free to change.
  Write("data/config.json", "{\"gameConfig\": 3}");
  // Not even JSON, yet it must not appear in the output: a data file the game does not read is
  // passed over, not failed.
  Write("data/notes.json", "not the game's");
  // The times run backwards, 0.5 and then 0.2, so the second key, index 1, is the one reported.
  Write("data/difficulty.json",
        R"({"interpolation": "linear", "keys": [{"time": 0.5, "value": 0}, {"time": 0.2, "value": 1}]})");
  EXPECT_EQ(Run(), 1);
  EXPECT_THAT(out_.str(), HasSubstr("FAIL  data/config.json\n  data/config.json: "));
  EXPECT_THAT(out_.str(),
              HasSubstr("FAIL  data/difficulty.json\n  data/difficulty.json: field 'keys[1].time' must be later"));
  EXPECT_THAT(out_.str(), ::testing::Not(HasSubstr("notes.json")));
}

// The summary counts what the catalogues hold; one that fails to read adds nothing.
TEST_F(AssetsCheckCommandTest, TheSummaryCountsTheCataloguesEntries) {
  std::filesystem::create_directories(dir_ + "/data");
  // These are the game's real catalogues, so the 11 and 5 below have to change whenever a skin or
  // weapon is added or removed.
  for (const char* file : {"data/skins.json", "data/weapons.json"})
    std::filesystem::copy_file(std::string(CREWFALL_SOURCE_DIR "/assets/") + file, dir_ + "/" + file);
  EXPECT_EQ(Run(), 0) << out_.str();
  EXPECT_THAT(out_.str(), HasSubstr("ok  data/skins.json\nok  data/weapons.json\n"));
  EXPECT_THAT(out_.str(),
              HasSubstr("\n0 stages, 11 skins, 5 weapons, 0 languages; 2 files checked, 0 with problems\n"));

  // The skins drop from 11 to 0 while the weapons stay at 5, and the broken file is still among
  // the 2 checked.
  Write("data/skins.json", R"({"list": 3})");
  EXPECT_EQ(Run(), 1);
  EXPECT_THAT(out_.str(), HasSubstr("\n0 stages, 0 skins, 5 weapons, 0 languages; 2 files checked, 1 with problems\n"));
}

TEST_F(AssetsCheckCommandTest, LanguageFilesMustHoldEveryKeyThatAnyLanguageTheCodeOrATemplateUses) {
  std::filesystem::create_directories(dir_ + "/lang");
  // Holds the keys the code itself needs. Without them the language files below would fail for
  // many more keys than the ones this test plants.
  std::string codeKeys =
      R"({"key": "base_LoadingPleaseWait", "value": "x"}, {"key": "base_SomethingWrongs", "value": "x"},)"
      R"({"key": "On", "value": "x"}, {"key": "Off", "value": "x"})";
  // Taken from the text tables themselves, so a text added to one of them needs no edit here.
  for (const std::vector<HudText>& texts : {HudTexts::All(), OutcomeTexts::All(), FlowTexts::All(), ShellTexts::All()})
    for (const HudText& text : texts) codeKeys += std::string(R"(, {"key": ")") + text.key + R"(", "value": "x"})";
  for (const char* code : {"en-US", "es-ES", "pt-BR", "ru-RU"})
    Write(std::string("lang/") + code + ".json",
          R"({"items": [)" + codeKeys +
              R"(, {"key": "base_Hello", "value": "x"}, {"key": "base_Title", "value": "x"}]})");
  // Leaves out base_Hello, which the four files above hold, so this language lacks one key more
  // than they do.
  Write("lang/de-DE.json", R"({"items": [)" + codeKeys + R"(, {"key": "base_Title", "value": "Titel"}]})");
  // One key given twice, the second time with an empty text, which must yield two separate
  // problems.
  Write("lang/ja-JP.json", R"({"items": [{"key": "On", "value": "オン"}, {"key": "On", "value": ""}]})");
  // ko-KR.json is missing.
  Write("templates/Popup_Title.json",
        R"({"components": [{"type": "Text"}, {"type": "UILocalizedText", "fields": {"key": "base_Title"}}],)"
        R"( "children": [{"name": "Sub", "components": [{"type": "Text"},)"
        R"( {"type": "UILocalizedText", "fields": {"key": "base_Subtitle", "textStyle": "ToUpper"}}]}]})");
  EXPECT_EQ(Run(), 1);
  const std::string out = out_.str();
  // The template passes: a key without a translation is charged to the language files, with the
  // template named as its user.
  EXPECT_THAT(out, HasSubstr("ok  templates/Popup_Title.json\n"));
  // base_Subtitle sits on a nested child, so finding it shows that children are searched too.
  // English comes before German, so the files are not in alphabetical order.
  EXPECT_THAT(out, HasSubstr("FAIL  lang/en-US.json\n"
                             "  lang/en-US.json: lacks key 'base_Subtitle' (used by templates/Popup_Title.json)\n"
                             "FAIL  lang/de-DE.json\n"
                             "  lang/de-DE.json: lacks key 'base_Hello' (held by lang/en-US.json)\n"
                             "  lang/de-DE.json: lacks key 'base_Subtitle' (used by templates/Popup_Title.json)\n"));
  EXPECT_THAT(out, HasSubstr("FAIL  lang/ja-JP.json\n"
                             "  lang/ja-JP.json: key 'On' appears twice\n"
                             "  lang/ja-JP.json: key 'On' has an empty text\n"));
  // Once there is a lang folder, an absent language is a failure and not a smaller set. The tests
  // without that folder report 0 languages and no problem.
  EXPECT_THAT(out, HasSubstr("FAIL  lang/ko-KR.json\n  lang/ko-KR.json: cannot be read: "));
}

// The game's own content passes, so a content mistake fails the build's tests, not a player's game.
TEST_F(AssetsCheckCommandTest, TheBuiltInAssetsPass) {
  EXPECT_EQ(RunAssetsCheck(CREWFALL_SOURCE_DIR "/assets", out_, err_), 0) << out_.str() << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("ok  stages/Stage_00.map\n"));
  EXPECT_THAT(out_.str(), HasSubstr("ok  lang/ja-JP.json\n"));
  EXPECT_THAT(out_.str(), HasSubstr("ok  models/Crewmate.json\n"));
  // The total number of files is left out, so a new model or template does not break this test;
  // the four counts given must follow the content.
  EXPECT_THAT(out_.str(), HasSubstr("\n21 stages, 11 skins, 5 weapons, 7 languages; "));
  EXPECT_THAT(out_.str(), HasSubstr(" files checked, 0 with problems\n"));
}

TEST_F(AssetsCheckCommandTest, AMissingFolderIsAnErrorOfItsOwn) {
  // Exit code 2 keeps "could not check" apart from 1, "checked and found problems". Nothing goes
  // to the normal output, not even a summary.
  EXPECT_EQ(RunAssetsCheck(dir_ + "/nowhere", out_, err_), 2);
  EXPECT_THAT(err_.str(), HasSubstr("no assets folder"));
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
