/*
 * Checks that settings persist in a JSON file, that a damaged file is kept, and that the game's
 * shared store follows the data folder. Persistence is tested by opening another store on the same
 * path, since a new store loads from the file. Changes reach the file while the changing store is
 * still open, without a separate save call.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/LogCapture.h"
#include "support/WorldTest.h"

namespace {

TEST(SettingsStoreTest, KeepsTextsNumbersAndDecimalsAcrossRuns) {
  TempFolder folder;
  const std::string path = folder.File("settings.json");
  {
    // The scope closes this store before the next one opens the file, as between two runs.
    engine::SettingsStore store(path);
    store.SetString("localize", "de-DE");
    store.SetInt("Music", 0);
    store.SetFloat("volume", 0.25f);
    store.SetString("lastTimePromtRate", "2025-01-08T12:00:00");
  }
  engine::SettingsStore again(path);
  EXPECT_EQ(again.GetString("localize"), "de-DE");
  EXPECT_TRUE(again.HasKey("Music"));
  // The default differs from the stored 0, so a lost key could not pass for a stored zero.
  EXPECT_EQ(again.GetInt("Music", 1), 0);
  // 0.25 has an exact binary form, so plain equality is enough after the trip through text.
  EXPECT_EQ(again.GetFloat("volume"), 0.25f);
  // A key read as another kind gives the default.
  EXPECT_EQ(again.GetInt("localize", 7), 7);
  EXPECT_EQ(again.GetString("Music", "none"), "none");
  EXPECT_EQ(again.GetFloat("Music", 2.f), 2.f);
  again.DeleteKey("Music");
  EXPECT_FALSE(engine::SettingsStore(path).HasKey("Music"));
  again.DeleteAll();
  EXPECT_FALSE(engine::SettingsStore(path).HasKey("localize"));
}

TEST(SettingsStoreTest, AnUnreadableFileIsReportedAndKeptAside) {
  TempFolder folder;
  const std::string path = folder.File("settings.json");
  ASSERT_TRUE(engine::FileIO::WriteAtomic(path, std::string("{ this is not json")));
  // Must exist before the store, whose constructor reports the damaged file.
  engine::LogCapture log;
  engine::SettingsStore store(path);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
  EXPECT_FALSE(store.HasKey("anything"));
  store.SetInt("Sound", 1);
  std::string kept;
  ASSERT_TRUE(engine::FileIO::ReadText(path + ".bad", kept));
  EXPECT_EQ(kept, "{ this is not json");
  EXPECT_EQ(engine::SettingsStore(path).GetInt("Sound"), 1);
}

// The game's store belongs to the world: a reference taken once stays valid when the data folder changes (the store
// moves to the new folder's file), and the next world reads the file afresh instead of reusing an old world's copy.
class SharedSettingsStoreTest : public WorldTest {
 protected:
  // The override outlives a test, so it is cleared here. This body runs before the two folders and
  // the base's world are destroyed.
  ~SharedSettingsStoreTest() override { engine::DataFolder::SetOverride(""); }
  TempFolder a, b;
};

TEST_F(SharedSettingsStoreTest, FollowsTheDataFolderWithoutLeavingHeldReferencesBehind) {
  engine::DataFolder::SetOverride(a.path());
  engine::SettingsStore& held = engine::SettingsStore::Shared();
  held.SetInt("Vibration", 1);
  engine::DataFolder::SetOverride(b.path());
  // The object stays the same while its path and its values become those of the second folder.
  EXPECT_EQ(&engine::SettingsStore::Shared(), &held);
  EXPECT_EQ(held.filePath(), b.File("settings.json"));
  EXPECT_FALSE(held.HasKey("Vibration"));
  held.SetString("localize", "ja-JP");
  EXPECT_EQ(engine::SettingsStore(b.File("settings.json")).GetString("localize"), "ja-JP");
  // The first file keeps what was written before the switch and gets nothing written after it.
  EXPECT_TRUE(engine::SettingsStore(a.File("settings.json")).HasKey("Vibration"));
  EXPECT_FALSE(engine::SettingsStore(a.File("settings.json")).HasKey("localize"));
}

TEST_F(SharedSettingsStoreTest, EachWorldReadsTheFileAfresh) {
  engine::DataFolder::SetOverride(a.path());
  engine::SettingsStore::Shared().SetInt("Music", 0);
  ASSERT_TRUE(engine::FileIO::Delete(a.File("settings.json")));  // changed behind the game's back
  // The file is gone, so this answer can only come from memory.
  EXPECT_TRUE(engine::SettingsStore::Shared().HasKey("Music")) << "the same world keeps what it holds";
  // Reset first, because assigning directly would construct the new world while the old one still
  // exists.
  world.reset();
  world = std::make_unique<engine::World>();
  EXPECT_FALSE(engine::SettingsStore::Shared().HasKey("Music"));
}

}  // namespace
