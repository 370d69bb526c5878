/*
 * Checks how player progress is loaded, kept in memory, written and recovered, with real files in
 * a temporary folder. Launch stands for one run of the game: it replaces the world, the manager
 * and the authored catalogues while the folder stays, so what a second launch shows has come from
 * disk. Tests change the live records through User and the catalogues, call Save, then either
 * decode the file directly with FileContent or launch again and load. Expected warnings and errors
 * are registered before the call that logs them. Most timing is given as an offset from kStart,
 * because the session count depends on the wall clock.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/DataTestSupport.h"
#include "data/DateText.h"
#include "data/FileExtend.h"
#include "data/GameDataCodec.h"
#include "data/GameDataJson.h"
#include "data/nrbf/NrbfByteWriter.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Logged by a load that finds no save, so a test that begins with an empty folder expects it. The
// name in it is the bare GameData, without the .gd extension of the file.
constexpr const char* kNotFound = "[LoadData] Error GameData NOT found";
constexpr double kStart = 1735732800.0;  // 2025-01-01 12:00, the worlds' default wall clock start

class DataManagerTest : public DataWorldTest {
 protected:
  // The base classes are built first, so the temporary folder is already the data folder when this
  // first world starts. A test that needs another setup calls Launch again.
  DataManagerTest() { Launch(kStart); }

  // A new run of the game: a fresh world starting at the given wall-clock time, fresh authored content and a data
  // manager that does not load by itself.
  void Launch(double wallStart, const std::function<void()>& createFirst = {}) {
    // The component belongs to the world about to go, so the pointer is dropped with it.
    manager = nullptr;
    // Destroyed before the next world is built; assigning straight over it would leave both alive
    // for a moment.
    world.reset();
    engine::WorldOptions options;
    options.virtualWallStart = wallStart;
    world = std::make_unique<engine::World>(options);
    // Runs before the DataManager object is made, so a test can put other objects into the world
    // ahead of it.
    if (createFirst) createFirst();
    engine::GameObject& go = Make("DataManager");
    // Kept inactive until the switches and assets below are filled in, so the component does not
    // become active with an empty configuration.
    go.SetActive(false);
    manager = &go.AddComponent<DataManager>();
    manager->loadOnStart = false;
    manager->configAsset = std::make_shared<ConfigAsset>();
    manager->stagesAsset = std::make_shared<StagesAsset>();
    // Stage_00 to Stage_05, with the first one unlocked. New records are built on each launch
    // because loading works on the authored records themselves and would otherwise carry progress
    // over in memory.
    for (int i = 0; i < 6; ++i)
      manager->stagesAsset->list.push_back(MakeStage(i, "Stage_0" + std::to_string(i), i == 0));
    manager->skinsAsset = std::make_shared<SkinsAsset>();
    // Tests address these by position: Chef 0, Pirate 1, Normal 2, Robot 3. Normal is not first,
    // which keeps the outfit worn on a first launch distinct from the fallback to the first
    // catalogue entry.
    manager->skinsAsset->list = {MakeSkin(0, "Chef", "OF_Chef", UnlockType::Gold, 200),
                                 MakeSkin(1, "Pirate", "OF_Pirate", UnlockType::Gold, 300),
                                 MakeSkin(2, "Normal", "OF_Normal", UnlockType::Gold, 0),
                                 MakeSkin(3, "Robot", "OF_Robot", UnlockType::Gold, 9000)};
    if (shippedSelectedSkin >= 0) {
      auto& shipped = *manager->skinsAsset->list[static_cast<size_t>(shippedSelectedSkin)];
      shipped.isUnlocked = true;
      shipped.isSelected = true;
    }
    manager->weaponsAsset = std::make_shared<WeaponsAsset>();
    manager->weaponsAsset->list = {MakeWeapon(0, "Hands", AttackType::Normal, true),
                                   MakeWeapon(1, "Knife", AttackType::Knife)};
    go.SetActive(true);
  }
  // Gives the live record, not a copy: a change made through it is what the next Save writes. Call
  // it after a load, since there is no record before.
  UserData& User() {
    EXPECT_NE(DataManager::UserData(), nullptr);
    return *DataManager::UserData();
  }
  // Decodes the file without going through DataManager, so it shows what is on disk and not what
  // is in memory. A decoding error is recorded as a test failure and an empty record is returned,
  // which lets the helper finish.
  GameData FileContent() {
    std::vector<std::uint8_t> bytes = ReadBytes(SavePath());
    DecodeResult<GameData> r = GameDataCodec::Decode(bytes.data(), bytes.size());
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value ? *r.value : GameData{};
  }

  // Returns a list instead of one id so that a second selected skin, or none, shows up in the
  // comparison. The order is that of the catalogue.
  std::vector<std::string> SelectedSkins() const {
    std::vector<std::string> ids;
    for (const auto& skin : DataManager::SkinsAsset()->list)
      if (skin->isSelected) ids.push_back(skin->id.value_or(""));
    return ids;
  }
  // The same question asked of the file, so a repair made in memory can be told from one that was
  // also written.
  std::vector<std::string> SavedSelectedSkins() {
    std::vector<std::string> ids;
    const GameData written = FileContent();
    for (const SaveData& skin : *written.skins)
      if (skin.isSelected) ids.push_back(skin.id.value_or(""));
    return ids;
  }

  DataManager* manager = nullptr;
  // Read by Launch, so set it first and then launch again. It is a position in the skin list; -1
  // leaves each skin locked and unselected.
  int shippedSelectedSkin = -1;  // a skin the authored catalogue ships as unlocked and selected
};

// The load finishes inside StartRoutine, which is why the loaded event and the user record are
// checked before a frame has run. The skin and weapon announcements come later, within the two
// frames that follow.
TEST_F(DataManagerTest, FirstLaunchStartsAFreshRecordAndWearsTheNormalOutfit) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  int loaded = 0;
  DataManager::OnLoaded().Subscribe(this, "loaded", [&loaded](const GameData&) { ++loaded; });
  std::vector<std::string> skinAnnounced, weaponAnnounced;
  SkinsAsset::OnChanged().Subscribe(this, "skin", [&](const SkinsAsset::Item& s, const SkinsAsset::ItemList&) {
    skinAnnounced.push_back(s->id.value_or(""));
  });
  WeaponsAsset::OnChanged().Subscribe(this, "weapon", [&](const WeaponsAsset::Item& w, const WeaponsAsset::ItemList&) {
    weaponAnnounced.push_back(w->id.value_or(""));
  });
  manager->StartRoutine(DataManager::DoLoad());
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(DataManager::IsFirstTime());
  EXPECT_EQ(User().session, 1);
  EXPECT_EQ(User().totalTimePlay, 1);
  EXPECT_TRUE(skinAnnounced.empty()) << "announced at the end of the frame";
  Frames(2);
  EXPECT_EQ(skinAnnounced, (std::vector<std::string>{"Normal"}));
  EXPECT_EQ(weaponAnnounced, (std::vector<std::string>{"Hands"}));
  EXPECT_EQ(DataManager::CurrentSkin()->outfitId, std::optional<std::string>("OF_Normal"));
  EXPECT_TRUE(DataManager::CurrentSkin()->isUnlocked);
  EXPECT_EQ(DataManager::CurrentWeapon()->id, std::optional<std::string>("Hands"));
  EXPECT_FALSE(engine::FileIO::Exists(SavePath())) << "loading writes nothing";
}

// Pirate arrives from the catalogue already selected, so choosing Normal must also clear Pirate.
// If it did not, two skins would be selected and both would reach the file. The second launch
// meets the same catalogue with a save present.
TEST_F(DataManagerTest, AFirstLaunchWithAnotherSkinShippedSelectedWearsOnlyTheNormalOutfitFromThenOn) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  shippedSelectedSkin = 1;  // Pirate
  Launch(kStart);
  manager->StartRoutine(DataManager::DoLoad());
  Frames(2);
  EXPECT_EQ(SelectedSkins(), std::vector<std::string>{"Normal"});
  EXPECT_EQ(DataManager::CurrentSkin()->id, std::optional<std::string>("Normal"));
  DataManager::Save(false);
  EXPECT_EQ(SavedSelectedSkins(), std::vector<std::string>{"Normal"});

  // The catalogue ships Pirate selected again; the player's saved choice wins.
  Launch(kStart + 60);
  std::vector<std::string> announced;
  SkinsAsset::OnChanged().Subscribe(this, "skin", [&](const SkinsAsset::Item& s, const SkinsAsset::ItemList&) {
    announced.push_back(s->id.value_or(""));
  });
  manager->StartRoutine(DataManager::DoLoad());
  Frames(2);
  EXPECT_FALSE(DataManager::IsFirstTime());
  EXPECT_EQ(announced, std::vector<std::string>{"Normal"}) << "worn on the next launch";
  EXPECT_EQ(SelectedSkins(), std::vector<std::string>{"Normal"});
  DataManager::Save(false);
  EXPECT_EQ(SavedSelectedSkins(), std::vector<std::string>{"Normal"});
}

// The file lists Normal before Pirate, but the catalogue has Pirate at 1 and Normal at 2. Pirate
// is kept, so the catalogue order decides and not the order in the file.
TEST_F(DataManagerTest, ASaveWithSeveralSelectedSkinsIsRepairedOnLoad) {
  log.Expect(engine::LogLevel::Warning, "[LoadData] GameData: skins: 2 items are saved as selected; keeping Pirate");
  GameData saved;
  saved.user->totalTimePlay = 50;
  for (const char* id : {"Normal", "Pirate"}) {
    SaveData skin;
    skin.id = id;
    skin.isUnlocked = true;
    skin.isSelected = true;
    saved.skins->push_back(skin);
  }
  WriteBytes(SavePath(), GameDataCodec::Encode(saved));
  DataManager::Load();
  EXPECT_EQ(SelectedSkins(), std::vector<std::string>{"Pirate"}) << "the current one: first in catalogue order";
  EXPECT_EQ(DataManager::CurrentSkin()->id, std::optional<std::string>("Pirate"));
  EXPECT_TRUE(DataManager::SkinsAsset()->list[2]->isUnlocked) << "only the selection is repaired";
  DataManager::Save(false);
  EXPECT_EQ(SavedSelectedSkins(), std::vector<std::string>{"Pirate"});
}

// Follows three files: the save, its .bak and the .bad copy. Saving 100 and then 200 coins leaves
// 200 in the save and 100 in the backup. Once the save is cut in half, loading yields the 100 of
// the backup.
TEST_F(DataManagerTest, AnUnreadableSaveFallsBackToThePreviousGoodOne) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  User().SetTotalCoin(100);
  DataManager::Save(false);
  EXPECT_FALSE(engine::FileIO::Exists(SavePath() + ".bak")) << "nothing was replaced yet";
  User().SetTotalCoin(200);
  DataManager::Save(false);
  const std::vector<std::uint8_t> good = ReadBytes(SavePath());
  // Half of a real save begins correctly and then breaks off, as an interrupted write would leave
  // it.
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  WriteBytes(SavePath(), truncated);

  log.ExpectContaining(engine::LogLevel::Error, "[LoadData]: Exception: GameData ");
  log.Expect(engine::LogLevel::Warning,
             "[LoadData] GameData: the save could not be read; loaded the previous one, " + SavePath() + ".bak");
  Launch(kStart + 60);
  DataManager::Load();
  EXPECT_EQ(User().coin, 100) << "the save before the last one";
  EXPECT_FALSE(DataManager::IsFirstTime());
  EXPECT_EQ(ReadBytes(SavePath()), truncated) << "loading changes no file";

  // This warning comes from the save that follows, which finds the truncated file in its way. It
  // goes to .bad, and .bak keeps its 100 coins.
  log.ExpectContaining(engine::LogLevel::Warning, "the earlier file could not be read");
  User().SetTotalCoin(300);
  DataManager::Save(false);
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), truncated) << "the truncated file is kept aside";
  EXPECT_EQ(FileContent().user->coin, 300);
  std::vector<std::uint8_t> backup = ReadBytes(SavePath() + ".bak");
  EXPECT_EQ(GameDataCodec::Decode(backup.data(), backup.size()).value->user->coin, 100)
      << "the unreadable file never becomes the backup";
  // The file being replaced is now the readable one with 300 coins, so this time it does become
  // the backup.
  DataManager::Save(false);
  backup = ReadBytes(SavePath() + ".bak");
  EXPECT_EQ(GameDataCodec::Decode(backup.data(), backup.size()).value->user->coin, 300);

  // With the backup unreadable as well, the game starts afresh.
  WriteBytes(SavePath(), truncated);
  WriteBytes(SavePath() + ".bak", truncated);
  // Errors about the main file have a space right after GameData, so the earlier expectation does
  // not match this one, which names the backup file.
  log.ExpectContaining(engine::LogLevel::Error, "[LoadData]: Exception: GameData.gd.bak ");
  Launch(kStart + 120);
  DataManager::Load();
  EXPECT_EQ(User().coin, 0);
  EXPECT_TRUE(DataManager::IsFirstTime());
}

// The gap is measured from the last save, not from the start of the session. With saves at 12:00
// and 12:14, the launch at 12:14 still belongs to session 1, and the one at 12:29 is exactly 15
// minutes after the second save and opens session 2. The limit itself therefore counts as a new
// session.
TEST_F(DataManagerTest, TheSessionCountsLaunchesFifteenMinutesApart) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  DataManager::Save(false);
  EXPECT_EQ(User().session, 1);

  Launch(kStart + 14 * 60);
  DataManager::Load();
  EXPECT_EQ(User().session, 1) << "14 minutes later: the same session";
  EXPECT_FALSE(DataManager::IsFirstTime());
  EXPECT_EQ(User().totalTimePlay, 1);
  DataManager::Save(false);

  Launch(kStart + 14 * 60 + 15 * 60);
  DataManager::Load();
  EXPECT_EQ(User().session, 2) << "15 minutes after the last save: a new session";
}

TEST_F(DataManagerTest, ProgressSurvivesASaveAndTheNextLaunch) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  User().SetTotalCoin(1250);
  // The accented letter is two bytes in UTF-8, so the name tests that text is stored by bytes and
  // not by characters.
  User().name = "Ren\xC3\xA9";
  // Needs more than 32 bits, as does the play time of 5,000,000,000 below; a narrower field
  // anywhere between record and file would change them.
  User().totalPlay = 1LL << 35;
  User().SetLoseStreak(-2);
  auto knife = DataManager::WeaponsAsset()->list[1];
  knife->isUnlocked = true;
  DataManager::SetCurrentWeapon(knife);
  // Stage_03 is locked in the catalogue and the test does not set isUnlocked itself. It still
  // counts as unlocked in the file and after the next launch.
  auto stage = DataManager::StagesAsset()->GetStageByIndex(3);
  stage->star = 2;
  stage->score = 777;
  stage->totalTimePlay = 5'000'000'000LL;
  DataManager::SkinsAsset()->list[3]->unlockPay = 1;  // saved though still locked
  // Load has run but no frame has, and no skin is selected yet. CurrentSkin then answers with the
  // first entry of the list.
  EXPECT_EQ(DataManager::CurrentSkin()->id, std::optional<std::string>("Chef")) << "none selected: the first";
  // Passing true adds the log line about the cloud; the local file is written just as with false.
  DataManager::Save(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Save cloud is not implement!"));

  const GameData written = FileContent();
  // Compares the whole record on disk with the one in memory. On a mismatch the decoded file is
  // printed as JSON.
  EXPECT_TRUE(written.SameAs(*DataManager::gameData())) << GameDataJson::ToJson(written).dump(1);
  ASSERT_EQ(written.stages->size(), 2u) << "the unlocked stages only";
  // These are Chef, current by fallback, and Robot, which is locked but has an unlockPay of 1 that
  // would be lost if locked skins were left out.
  ASSERT_EQ(written.skins->size(), 2u) << "the current skin and the one with unlockPay";
  EXPECT_FALSE((*written.skins)[0].name.has_value()) << "skins are saved as bare SaveData records";

  Launch(kStart + 60);
  DataManager::Load();
  EXPECT_EQ(User().coin, 1250);
  EXPECT_EQ(User().name, std::optional<std::string>("Ren\xC3\xA9"));
  EXPECT_EQ(User().totalPlay, 1LL << 35);
  EXPECT_EQ(User().loseStreak, -2);
  // The test set stars on the stage alone, and loading brought the user's total up to 2.
  EXPECT_EQ(User().star, 2) << "booked from the stages' stars";
  EXPECT_EQ(DataManager::CurrentWeapon()->id, std::optional<std::string>("Knife"));
  const StageData& back = *DataManager::StagesAsset()->list[3];
  EXPECT_TRUE(back.isUnlocked);
  EXPECT_EQ(back.score, 777);
  EXPECT_EQ(back.totalTimePlay, 5'000'000'000LL);
  EXPECT_EQ(DataManager::SkinsAsset()->list[3]->unlockPay, 1);
  EXPECT_FALSE(DataManager::SkinsAsset()->list[3]->isUnlocked);
}

// Stage_01 has 2 stars and Stage_02 has 3, while the saved total is 0. Loading raises the total by
// 5 in one step, so listeners get a single event with change 5 and new value 5.
TEST_F(DataManagerTest, LoadingBooksTheStarsOfTheStages) {
  GameData saved;
  saved.user->star = 0;
  saved.user->totalTimePlay = 50;
  for (int i : {1, 2}) {
    StageData s;
    s.id = "Stage_0" + std::to_string(i);
    s.isUnlocked = true;
    s.star = i + 1;
    saved.stages->push_back(s);
  }
  WriteBytes(SavePath(), GameDataCodec::Encode(saved));
  std::vector<std::pair<int, int>> stars;
  UserData::OnStarChanged().Subscribe(this, "star", [&](int change, int now) { stars.emplace_back(change, now); });
  DataManager::Load();
  EXPECT_EQ(User().star, 5);
  EXPECT_EQ(User().totalStarEarn, 5);
  EXPECT_EQ(stars, (std::vector<std::pair<int, int>>{{5, 5}}));
  EXPECT_FALSE(DataManager::IsFirstTime());
}

// There is no record yet; writing at this point would put an empty game over the player's
// progress.
TEST_F(DataManagerTest, SavingBeforeLoadingDoesNothing) {
  DataManager::Save(true);
  EXPECT_FALSE(engine::FileIO::Exists(SavePath()));
}

TEST_F(DataManagerTest, LoadingWithoutAnInstanceRaises) {
  world->DestroyImmediate(manager->gameObject());
  manager = nullptr;
  try {
    DataManager::Load();
    // Reached if Load returns normally. FAIL then leaves the test, so the handler below is for the
    // raised error alone.
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Data Manager instance is NULL. Maybe it hasn't been created.");
  }
}

// Runs several kinds of damaged file through the same path: load, start afresh, save. The original
// bytes must remain in place after the load and be found under .bad after the save.
TEST_F(DataManagerTest, AnUnreadableSaveGivesAFreshGameAndSurvivesTheNextSave) {
  log.ExpectContaining(engine::LogLevel::Error, "[LoadData]: Exception: GameData ");
  log.ExpectContaining(engine::LogLevel::Warning, "the earlier file could not be read");
  GameData good;
  good.user->coin = 500;
  good.user->totalTimePlay = 10;
  const std::vector<std::uint8_t> real = GameDataCodec::Encode(good);
  std::vector<std::uint8_t> hugeLength = real;
  // The library name's length (after the 17-byte header, the record kind and the library id): two gigabytes.
  for (size_t i = 22; i < 26; ++i) hugeLength[i] = 0xff;
  // The length is stored seven bits to a byte, with the top bit meaning that another byte follows.
  // Four times 0xff gives 28 one bits and 0x07 puts three more above them, making 2,147,483,647. A
  // reader that reserved this much before looking at the remaining bytes would ask for two
  // gigabytes.
  hugeLength[26] = 0x07;
  // A well-formed stream whose root is a StageData without members, so it is the check of the root
  // type that has to refuse it.
  nrbf::ByteWriter otherRoot;
  otherRoot.Header(1);
  otherRoot.Library(2, "x");
  otherRoot.ClassWithMembersAndTypes(1, "StageData", {}, {}, 2);
  otherRoot.MessageEnd();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {{"truncated", std::vector<std::uint8_t>(real.begin(), real.begin() + real.size() / 2)},
                        {"huge length", hugeLength},
                        {"another root type", otherRoot.take()},
                        {"not the format at all", {'{', '}', '\n'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(kStart);
    WriteBytes(SavePath(), c.bytes);
    // The folder outlives Launch. A backup left over would be loaded instead of a fresh record,
    // and an old .bad could pass for the one this case must produce.
    engine::FileIO::Delete(SavePath() + ".bad");
    engine::FileIO::Delete(SavePath() + ".bak");
    DataManager::Load();
    EXPECT_EQ(User().coin, 0) << "a fresh record";
    EXPECT_EQ(User().session, 1);
    EXPECT_TRUE(DataManager::IsFirstTime());
    EXPECT_EQ(ReadBytes(SavePath()), c.bytes) << "the file stays as it was";
    User().SetTotalCoin(20);
    DataManager::Save(false);
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), c.bytes) << "moved aside, not destroyed";
    EXPECT_EQ(FileContent().user->coin, 20);
  }
}

// Each round kills a forked child at one point of the save, then loads in the parent from the
// files the child left. The 999 coins exist in the child's memory alone, so finding 100 means the
// old save was untouched.
TEST_F(DataManagerTest, KillingTheGameMidSaveKeepsThePreviousProgress) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folder
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  User().SetTotalCoin(100);
  DataManager::Save(false);
  // Killed while the backup is written, and while the save itself is.
  for (const std::string& victim : {SavePath() + ".bak.tmp", SavePath() + ".tmp"}) {
    SCOPED_TRACE(victim);
    EXPECT_EXIT(
        {
          User().SetTotalCoin(999);
          engine::FileIO::SetBeforeReplaceHookForTest([victim](const std::string& temp) {
            // SIGKILL cannot be caught, so no destructor or handler tidies up, just as when the
            // system ends the process. The hook runs with the temporary file written but not yet
            // moved into place.
            if (temp == victim) std::raise(SIGKILL);
          });
          DataManager::Save(false);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The leftover temporary file proves that the kill came at the intended step and not earlier.
    EXPECT_TRUE(engine::FileIO::Exists(victim)) << "the child was killed mid-save";
    Launch(kStart + 5);
    DataManager::Load();
    EXPECT_EQ(User().coin, 100);
  }
}

TEST_F(DataManagerTest, EveryMoveToTheBackgroundSavesAlsoWhileAnAdvertKeepsTheGameBusy) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  // The busy flag used below belongs to GameStateManager, so this run needs one in its world.
  Launch(kStart, [this] { Make("GameStateManager").AddComponent<GameStateManager>(); });
  DataManager::Load();
  Frames(1);
  world->ApplicationPause(true);
  EXPECT_TRUE(engine::FileIO::Exists(SavePath()));
  world->ApplicationPause(false);
  // Removed after each check, so that the next one can be satisfied only by a new save.
  engine::FileIO::Delete(SavePath());

  GameStateManager::SetIsBusy(true);  // an advert is on screen
  Frames(1);
  world->ApplicationPause(true);
  EXPECT_TRUE(engine::FileIO::Exists(SavePath())) << "the system may end a backgrounded game without warning";
  world->ApplicationPause(false);
  engine::FileIO::Delete(SavePath());

  // With the busy state cleared as well, the missing file can be put down to this switch alone.
  manager->saveOnPause = false;
  GameStateManager::SetIsBusy(false);
  Frames(1);
  world->ApplicationPause(true);
  EXPECT_FALSE(engine::FileIO::Exists(SavePath()));
}

TEST_F(DataManagerTest, QuittingSavesAndStartLoads) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  // Set before the first frame, which is when the manager starts and reads it.
  manager->loadOnStart = true;
  Frames(1);
  ASSERT_NE(DataManager::UserData(), nullptr);
  log.Expect(engine::LogLevel::Warning, "GameData not NULL");
  // A record is already loaded, so this second load is answered with the warning registered above.
  manager->StartRoutine(DataManager::DoLoad());
  world->Quit();
  EXPECT_TRUE(engine::FileIO::Exists(SavePath()));
}

// A second load in the same run must not swap the catalogue object, since callers hold pointers to
// it. Its entries are the authored records themselves, so changes to a live stage are changes to
// the asset.
TEST_F(DataManagerTest, ALaterLoadKeepsTheLiveCatalogues) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  StagesAsset* live = DataManager::StagesAsset();
  EXPECT_EQ(live->list[2], manager->stagesAsset->list[2]) << "the authored records themselves";
  DataManager::Load();
  EXPECT_EQ(DataManager::StagesAsset(), live);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "stageDatas is not NULL"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SkinsAsset is not NULL"));
}

TEST_F(DataManagerTest, ResetDeletesTheSaveAndTheSettings) {
  log.Expect(engine::LogLevel::Warning, kNotFound);
  DataManager::Load();
  DataManager::Save(false);
  // The second save replaces the first, which is what creates the backup that Reset has to remove
  // too.
  DataManager::Save(false);
  ASSERT_TRUE(engine::FileIO::Exists(SavePath() + ".bak"));
  engine::SettingsStore::Shared().SetInt("Music", 0);
  DataManager::Reset();
  EXPECT_FALSE(engine::FileIO::Exists(SavePath()));
  EXPECT_FALSE(engine::FileIO::Exists(SavePath() + ".bak")) << "or a damaged save later would undo the reset";
  EXPECT_FALSE(engine::SettingsStore::Shared().HasKey("Music"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Reset game data"));
}

// GameConfig points into the asset held by the manager and follows a change of that asset: once it
// is null, so is the answer. No load is needed for this, whereas the current stage needs the
// catalogue that loading provides.
TEST_F(DataManagerTest, TheConfigurationComesFromTheAsset) {
  EXPECT_EQ(DataManager::GameConfig(), &manager->configAsset->gameConfig);
  manager->configAsset = nullptr;
  EXPECT_EQ(DataManager::GameConfig(), nullptr);
  EXPECT_EQ(DataManager::CurrentStage(), nullptr) << "no catalogue before loading";
}

}  // namespace
