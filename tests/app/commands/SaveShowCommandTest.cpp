/*
 * Runs the save viewer on files written by the test and checks its exit code and both streams.
 * Without arguments it shows the save in the data folder; with one it reads that path. It returns
 * 0 when the save was shown, 1 when the file is absent or unreadable, and 2 for too many
 * arguments.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/commands/SaveShowCommand.h"
#include "data/DataTestSupport.h"
#include "data/GameDataCodec.h"

namespace {

TEST(SaveShowCommandTest, PrintsTheSavedGameAsJson) {
  TempFolder folder;
  GameData g;
  g.user->coin = 321;
  g.user->name = "Zo\xC3\xAB";
  // 2 to the power 40 does not fit in 32 bits, so a narrowed field would show here.
  g.user->totalPlay = 1LL << 40;
  StageData s;
  s.id = "Stage_00";
  s.time = 0.1f;
  g.stages->push_back(s);
  // An absent section must come out as null, not as an empty list.
  g.skins = std::nullopt;
  ASSERT_TRUE(engine::FileIO::WriteAll(folder.File("GameData.gd"), GameDataCodec::Encode(g)));
  std::ostringstream out, err;
  {
    // Redirects the data folder for this one call, where the empty argument list makes the command
    // look there.
    ScopedFolderOverride dataFolder(ScopedFolderOverride::Folder::Data, folder.path());
    EXPECT_EQ(RunSaveShow({}, out, err), 0) << err.str();
  }
  nlohmann::json shown = nlohmann::json::parse(out.str());
  EXPECT_EQ(shown["user"]["coin"], 321);
  EXPECT_EQ(shown["user"]["name"], "Zo\xC3\xAB");
  EXPECT_EQ(shown["user"]["totalPlay"], 1LL << 40);
  EXPECT_TRUE(shown["user"]["email"].is_null());
  EXPECT_EQ(shown["stages"][0]["id"], "Stage_00");
  // Never set above, so this is the field's default, printed as a name and not a number.
  EXPECT_EQ(shown["stages"][0]["unlockType"], "Star");
  EXPECT_NE(out.str().find("\"time\": 0.1"), std::string::npos) << "decimals as written";
  EXPECT_TRUE(shown["skins"].is_null());
  EXPECT_NE(out.str().find("\n  \"user\": {\n"), std::string::npos) << "indented";
}

TEST(SaveShowCommandTest, AFileItCannotReadFailsWithTheReason) {
  TempFolder folder;
  const std::string path = folder.File("broken.gd");
  ASSERT_TRUE(engine::FileIO::WriteAll(path, {0, 1, 0}));
  std::ostringstream out, err;
  EXPECT_EQ(RunSaveShow({path}, out, err), 1);
  EXPECT_NE(err.str().find(path), std::string::npos);
  EXPECT_NE(err.str().find("ends early"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
  // The error stream is not emptied between these calls, so each check looks for a phrase of its
  // own.
  EXPECT_EQ(RunSaveShow({folder.File("none.gd")}, out, err), 1);
  EXPECT_NE(err.str().find("no saved game"), std::string::npos);
  EXPECT_EQ(RunSaveShow({"a", "b"}, out, err), 2);
}

}  // namespace
