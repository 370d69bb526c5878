/*
 * Lets data tests write real files without touching a player's data, and saves them from filling
 * in catalogue records by hand. DataWorldTest first creates its folder and then redirects the
 * engine's data folder there, and undoes this in the reverse order. The builders leave unnamed
 * fields at their defaults and do not check that an index matches the item's place in a list.
 */
#pragma once
// Helpers for the data tests: a fresh temporary folder per test used as the player's data folder, and small builders
// of catalogue items.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/SkinData.h"
#include "data/StageData.h"
#include "data/WeaponData.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "support/ScopedFolderOverride.h"
#include "support/WorldTest.h"

// A folder below the system's temporary folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crewfall-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer with a
    // closing zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    path_ = made ? made : pattern;
  }
  ~TempFolder() {
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder when it goes, while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A world test whose data folder is a fresh temporary folder.
class DataWorldTest : public WorldTest {
 protected:
  std::string SavePath() const { return folder.File("GameData.gd"); }
  std::vector<std::uint8_t> ReadBytes(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    engine::FileIO::ReadAll(path, bytes);
    return bytes;
  }
  // ASSERT_TRUE returns from this helper alone, which is why it is void; the calling test records
  // the failure and carries on.
  void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    ASSERT_TRUE(engine::FileIO::WriteAll(path, bytes));
  }

  // Must stay above dataFolder: members are built in this order, and the override needs the path.
  TempFolder folder;
  ScopedFolderOverride dataFolder{ScopedFolderOverride::Folder::Data, folder.path()};
};

// The shown name counts from one, so index 0 becomes "Stage 1".
inline std::shared_ptr<StageData> MakeStage(int index, std::string id, bool unlocked = false) {
  auto s = std::make_shared<StageData>();
  s->index = index;
  s->id = id;
  s->name = "Stage " + std::to_string(index + 1);
  s->isUnlocked = unlocked;
  return s;
}

inline std::shared_ptr<SkinData> MakeSkin(int index, std::string id, std::string outfit, UnlockType type, int price,
                                          bool unlocked = false) {
  auto s = std::make_shared<SkinData>();
  s->index = index;
  s->id = id;
  s->name = id;
  s->outfitId = std::move(outfit);
  s->unlockType = type;
  s->unlockPrice = price;
  s->isUnlocked = unlocked;
  return s;
}

inline std::shared_ptr<WeaponData> MakeWeapon(int index, std::string id, AttackType attack, bool unlocked = false) {
  auto w = std::make_shared<WeaponData>();
  w->index = index;
  w->id = id;
  w->name = id;
  // The Knife item, for example, gets the weaponId WP_Knife.
  w->weaponId = "WP_" + id;
  w->attackData.attackType = attack;
  w->isUnlocked = unlocked;
  return w;
}
