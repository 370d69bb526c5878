/*
 * Checks the JSON data that ships with the game and the messages given for broken data. The first
 * tests load the real asset folder and compare it with the defaults in code and with what the game
 * rules need from the catalogues. The round trip reads each catalogue and writes it back. The last
 * test copies the data files to a temporary folder, damages one and expects Load to refuse with a
 * single line that names the place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "data/DataAssets.h"
#include "data/DataTestSupport.h"
#include "data/json/CatalogueJson.h"
#include "data/json/ConfigAssetJson.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// load the callers' own ASSERTs stop the test before an absent asset is dereferenced.
DataAssets LoadShipped() {
  DataAssets assets;
  std::string error;
  EXPECT_TRUE(DataAssets::Load(CREWFALL_SOURCE_DIR "/assets", assets, error)) << error;
  return assets;
}

TEST(DataAssetsTest, TheShippedConfigurationHoldsEveryDefault) {
  DataAssets assets = LoadShipped();
  ASSERT_TRUE(assets.config);
  // Comparing the written forms covers every field the writer knows, and a failure prints the two
  // texts. A default changed in code must be changed in the shipped file as well.
  EXPECT_EQ(ConfigAssetJson::Write(*assets.config), ConfigAssetJson::Write(ConfigAsset{}));
}

TEST(DataAssetsTest, TheShippedCataloguesCoverEveryRule) {
  DataAssets assets = LoadShipped();
  ASSERT_TRUE(assets.stages && assets.skins && assets.weapons);
  // Stages 0..20: enough for the item gates and for the random phase from index 20 on.
  ASSERT_GE(assets.stages->list.size(), 21u);
  for (int i = 0; i <= 20; ++i) {
    // "Stage_20" takes eight characters and the terminator, so 16 bytes are enough.
    char id[16];
    std::snprintf(id, sizeof id, "Stage_%02d", i);
    // The index must equal the position in the list, and the id must carry the same number in two
    // digits.
    EXPECT_EQ(assets.stages->list[static_cast<size_t>(i)]->index, i);
    EXPECT_EQ(assets.stages->list[static_cast<size_t>(i)]->id, std::optional<std::string>(id));
  }
  EXPECT_EQ(assets.stages->stages.size(), assets.stages->list.size());
  // Skins: the first-run outfit, and several locked ones a free reward can hand out.
  ASSERT_GE(assets.skins->list.size(), 8u);
  EXPECT_NE(assets.skins->GetSkinById("OF_Normal"), nullptr);
  // Counts only locked skins priced up to 9000.
  EXPECT_GE(assets.skins->GetNotUnlockedList(9000).size(), 3u);
  // Weapons: one per attack kind.
  std::set<AttackType> kinds;
  // The set drops repeats, so several weapons may share a kind, but each of the five kinds must
  // occur and no other may.
  for (const auto& w : assets.weapons->list) kinds.insert(w->attackData.attackType);
  EXPECT_EQ(kinds, (std::set<AttackType>{AttackType::Normal, AttackType::Knife, AttackType::Katana, AttackType::Pistol,
                                         AttackType::Bazooka}));
  EXPECT_TRUE(assets.weapons->list.front()->isUnlocked);
}

TEST(DataAssetsTest, CataloguesWriteBackTheSameFile) {
  for (const char* name : {"stages", "skins", "weapons"}) {
    std::ifstream in(std::string(CREWFALL_SOURCE_DIR "/assets/data/") + name + ".json");
    nlohmann::json original = nlohmann::json::parse(in);
    nlohmann::json again;
    // The written form is dumped and parsed again, so both sides are plain parsed documents and
    // the order of the keys does not matter. A field the reader or writer drops makes them differ.
    if (std::string(name) == "stages")
      again = nlohmann::json::parse(CatalogueJson::Write(*CatalogueJson::ReadStages(original, name)).dump());
    if (std::string(name) == "skins")
      again = nlohmann::json::parse(CatalogueJson::Write(*CatalogueJson::ReadSkins(original, name)).dump());
    if (std::string(name) == "weapons")
      again = nlohmann::json::parse(CatalogueJson::Write(*CatalogueJson::ReadWeapons(original, name)).dump());
    EXPECT_EQ(again, original) << name;
  }
}

// Each bad file gives one message naming the file, the field and what was expected.
TEST(DataAssetsTest, ABadFileStopsWithOneClearMessage) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(std::string&)> spoil;  // edits the file's text
    std::vector<std::string> expected;        // parts of the message
  };
  auto replace = [](const std::string& from, const std::string& to) {
    // Captures copies, because the edit runs later, in the loop, when the argument strings are
    // gone.
    return [from, to](std::string& text) {
      auto at = text.find(from);
      // If the shipped text no longer contains the passage, the case would load an undamaged file;
      // this fails with the passage it looked for. Only the first occurrence is replaced.
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
  };
  // Paths in the messages count list entries from 0, so the knife's extra field is reported as
  // 'list[1].colour'. Where a value is wrong, the expected parts also include what was found, such
  // as "found 0" for a reward that must be at least 1.
  const Case cases[] = {
      {"missing file", "data/skins.json", [](std::string& t) { t = "<delete>"; }, {"skins.json", "missing"}},
      {"syntax error",
       "data/config.json",
       replace("\"rewardCount\": 5,", "\"rewardCount\": 5,,"),
       {"config.json", "syntax error", "line"}},
      {"unknown field",
       "data/weapons.json",
       replace("\"weaponId\": \"WP_Knife\",", "\"weaponId\": \"WP_Knife\", \"colour\": 1,"),
       {"weapons.json", "'list[1].colour'", "not a field of a weapon"}},
      {"missing field",
       "data/stages.json",
       replace("\"unlockBy\": \"Star\"\n    },\n    {\n      \"index\": 1,",
               "\"x\": 0\n    },\n    {\n      \"index\": 1,"),
       {"stages.json", "'list[0].unlockBy' is missing", "expected one of None, Gold"}},
      {"wrong type",
       "data/config.json",
       replace("\"_easyStage\": 20", "\"_easyStage\": \"twenty\""),
       {"config.json", "'gameConfig._easyStage'", "expected a whole number of at least 1", "\"twenty\""}},
      {"out of range",
       "data/config.json",
       replace("\"_chestGoldAmout\": 5", "\"_chestGoldAmout\": 0"),
       {"'gameConfig._chestGoldAmout'", "at least 1", "found 0"}},
      {"decimal where a whole number belongs",
       "data/skins.json",
       replace("\"unlockPrice\": 100,", "\"unlockPrice\": 1.5,"),
       {"skins.json", "'list[1].unlockPrice'", "whole number", "1.5"}},
      {"attack out of range",
       "data/weapons.json",
       replace("\"attackSpeed\": 0.8", "\"attackSpeed\": 0"),
       {"'list[4].attackData.attackSpeed'", "above 0"}},
      {"bad attack kind",
       "data/weapons.json",
       replace("\"attackType\": \"Katana\"", "\"attackType\": \"Sword\""),
       {"'list[2].attackData.attackType'", "Bazooka", "\"Sword\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps one case's damage out of the next.
    TempFolder folder;
    std::filesystem::create_directories(folder.File("data"));
    // All four files are copied, so the damaged one is the sole reason for Load to fail.
    for (const char* f : {"data/config.json", "data/stages.json", "data/skins.json", "data/weapons.json"})
      std::filesystem::copy_file(std::string(CREWFALL_SOURCE_DIR "/assets/") + f, folder.File(f));
    std::string text;
    ASSERT_TRUE(engine::FileIO::ReadText(folder.File(c.file), text));
    c.spoil(text);
    // The text "<delete>" is a marker from the first case: the file is removed instead of being
    // written back.
    if (text == "<delete>") {
      std::filesystem::remove(folder.File(c.file));
    } else {
      ASSERT_TRUE(engine::FileIO::WriteAtomic(folder.File(c.file), text));
    }
    DataAssets assets;
    std::string error;
    EXPECT_FALSE(DataAssets::Load(folder.path(), assets, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // Looks for each part anywhere in the message, so the wording between the parts may change
    // freely.
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

}  // namespace
