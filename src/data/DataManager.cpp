/*
 * Holds the player's progress for a run: Load merges the save file into live catalogues, the
 * static accessors serve them, and Save collects the progress and writes it on pause and quit. The
 * live state sits in DataManagerStatics, while the authored assets belong to the component. Before
 * Load, the game data and live catalogues are null and Save returns false. DoLoad wraps Load for a
 * routine and then announces the skin and the weapon to their listeners.
 */
#include "data/DataManager.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "core/ManagerInstance.h"
#include "data/DataStatics.h"
#include "data/DateText.h"
#include "data/FileExtend.h"
#include "data/GameDataCodec.h"
#include "data/ItemExtend.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/util/Log.h"

namespace {

// Kept apart from the component, so a repeated Load finds the catalogues already there and merges
// the save into them again.
struct DataManagerStatics {
  std::shared_ptr<::StagesAsset> stages;
  std::shared_ptr<::SkinsAsset> skins;
  std::shared_ptr<::WeaponsAsset> weapons;
  std::shared_ptr<::GameData> gameData;
  bool isFirstTime = false;
  LoadedDelegate onLoaded;
};

DataManagerStatics& TheDataManagerStatics() { return DataStatics<DataManagerStatics>(); }

// Elapsed milliseconds for the timing log lines only; no game rule reads them. Measured on the world's wall clock
// (virtual headless, so a headless run logs the same text every time), or on the steady clock without a world (tools).
class Stopwatch {
 public:
  long long Milliseconds() const { return static_cast<long long>((Now() - start_) * 1000.0); }

 private:
  static double Now() {
    if (engine::World* world = engine::World::CurrentOrNull()) return world->time().wallClockSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  double start_ = Now();
};

// Gives the live asset its own list object over the same records. Only list is carried over; a
// further member has to be copied by the caller, as Load does for stages. Without an authored
// asset the live one is empty but not null, which Load relies on when it dereferences it.
template <class Asset>
void MakeLiveCopy(std::shared_ptr<Asset>& live, const std::shared_ptr<Asset>& authored, const char* existsLog) {
  if (live) {
    engine::Log::Info(existsLog);
    return;
  }
  live = std::make_shared<Asset>();
  if (authored) live->list = authored->list;  // the authored records themselves, shared
}

// 900 seconds are 15 minutes. A gap of exactly this length already starts a new session.
constexpr std::int64_t kSessionGapSeconds = 900;

// A save that marks several items of one catalogue as selected is damaged (older builds could write one); the merge
// has kept one of them, and the player is told which.
template <class Asset>
void ReportSeveralSelected(const char* field, int savedSelected, const Asset& asset) {
  // The asset comes by reference and the count from a merge in the caller's argument list, so
  // current is read here after that merge has settled it.
  if (savedSelected <= 1) return;
  const std::string kept = asset.current ? asset.current->id.value_or("") : std::string();
  engine::Log::Warning(std::string("[LoadData] ") + DataManager::kFileName + ": " + field + ": " +
                       std::to_string(savedSelected) + " items are saved as selected; keeping " + kept);
}

}  // namespace

void DataManager::Awake() { ManagerInstance<DataManager>::Publish(*this); }

// Load finds the component through instance(), so Awake has to publish it first.
void DataManager::Start() {
  if (loadOnStart) Load();
}

void DataManager::OnDestroy() { ManagerInstance<DataManager>::Withdraw(*this); }

void DataManager::OnApplicationPause(bool paused) {
  // Every move to the background saves, also while an advert keeps the game busy: the system may end a
  // backgrounded game without another word, and a save is cheap.
  if (paused && saveOnPause) Save(false);
}

void DataManager::OnApplicationQuit() {
  if (saveOnQuit) Save(true);
}

DataManager* DataManager::instance() { return ManagerInstance<DataManager>::Get(); }

::GameConfig* DataManager::GameConfig() {
  // Reads the component's authored asset, not the live state, so the configuration is available
  // before Load, though not without a manager.
  DataManager* self = instance();
  return self && self->configAsset ? &self->configAsset->gameConfig : nullptr;
}

::UserData* DataManager::UserData() {
  ::GameData* data = gameData();
  return data ? data->user.get() : nullptr;
}

::GameData* DataManager::gameData() { return TheDataManagerStatics().gameData.get(); }
::StagesAsset* DataManager::StagesAsset() { return TheDataManagerStatics().stages.get(); }
::SkinsAsset* DataManager::SkinsAsset() { return TheDataManagerStatics().skins.get(); }
::WeaponsAsset* DataManager::WeaponsAsset() { return TheDataManagerStatics().weapons.get(); }

// Reading can change state: with no selection yet, Current() settles one and may unlock the first
// item. The same holds for the skin and the weapon below.
std::shared_ptr<::StageData> DataManager::CurrentStage() {
  ::StagesAsset* a = StagesAsset();
  return a ? a->Current() : nullptr;
}
// Before Load there is no live catalogue and the call has no effect; the skin and weapon setters
// behave alike.
void DataManager::SetCurrentStage(const std::shared_ptr<::StageData>& stage) {
  if (::StagesAsset* a = StagesAsset()) a->SetCurrent(stage);
}
std::shared_ptr<::SkinData> DataManager::CurrentSkin() {
  ::SkinsAsset* a = SkinsAsset();
  return a ? a->Current() : nullptr;
}
void DataManager::SetCurrentSkin(const std::shared_ptr<::SkinData>& skin) {
  if (::SkinsAsset* a = SkinsAsset()) a->SetCurrent(skin);
}
std::shared_ptr<::WeaponData> DataManager::CurrentWeapon() {
  ::WeaponsAsset* a = WeaponsAsset();
  return a ? a->Current() : nullptr;
}
void DataManager::SetCurrentWeapon(const std::shared_ptr<::WeaponData>& weapon) {
  if (::WeaponsAsset* a = WeaponsAsset()) a->SetCurrent(weapon);
}

bool DataManager::IsFirstTime() { return TheDataManagerStatics().isFirstTime; }
LoadedDelegate& DataManager::OnLoaded() { return TheDataManagerStatics().onLoaded; }

void DataManager::Load() {
  Stopwatch watch;
  DataManager* self = instance();
  if (!self) throw std::runtime_error("Data Manager instance is NULL. Maybe it hasn't been created.");
  DataManagerStatics& s = TheDataManagerStatics();
  // Prepared aside and published only after the merge, so gameData() does not show a half-filled
  // record.
  auto working = std::make_shared<::GameData>();

  // Has to be read before MakeLiveCopy, which leaves s.stages set in either case.
  const bool stagesExisted = static_cast<bool>(s.stages);
  MakeLiveCopy(s.stages, self->stagesAsset, "stageDatas is not NULL");
  if (!stagesExisted && self->stagesAsset) s.stages->stages = self->stagesAsset->stages;
  MakeLiveCopy(s.skins, self->skinsAsset, "SkinsAsset is not NULL");
  MakeLiveCopy(s.weapons, self->weaponsAsset, "WeaponsAsset is not NULL");

  std::unique_ptr<::GameData> loaded = FileExtend::LoadData<::GameData>(kFileName);
  if (loaded) {
    // A missing or empty saved list is skipped, which leaves that catalogue as it is.
    if (loaded->stages && !loaded->stages->empty())
      ReportSeveralSelected("stages", s.stages->ConvertToData(*loaded->stages), *s.stages);
    if (loaded->skins && !loaded->skins->empty())
      ReportSeveralSelected("skins", s.skins->ConvertToData(*loaded->skins), *s.skins);
    if (loaded->weapons && !loaded->weapons->empty())
      ReportSeveralSelected("weapons", s.weapons->ConvertToData(*loaded->weapons), *s.weapons);
    if (loaded->user) {
      // Only the user is taken over. The saved item lists have been merged into the live
      // catalogues, and Save builds new ones from there.
      working->user = loaded->user;
      ::UserData& user = *working->user;
      // Measured from the time stamped by the last Save. Saved at 1000 and loaded at 1899, the gap
      // is 899 and the session goes on; loaded at 1900, the session number rises by one.
      if (DateText::Now() - user.lastTimeUpdate() >= kSessionGapSeconds) user.SetSession(user.Session() + 1);
      user.SetTotalStar(ItemExtend::totalStar());
    }
    engine::Log::Info("LoadData in " + std::to_string(watch.Milliseconds()) + "ms");
  } else {
    // Without a loaded save, the user that a new GameData brings along starts its next session.
    working->user->SetSession(working->user->Session() + 1);
    engine::Log::Info("CreateData in " + std::to_string(watch.Milliseconds()) + "ms");
  }
  s.gameData = working;

  ::UserData& user = *s.gameData->user;
  // Zero play time marks the first run. Adding 1 ends that state for later loads once the record
  // is saved; isFirstTime itself is not set back here.
  if (user.totalTimePlay == 0) {
    s.isFirstTime = true;
    user.SetTotalTimePlay(user.TotalTimePlay() + 1);
  }
  // Comes last, so that listeners can already use the accessors.
  s.onLoaded.Invoke(*s.gameData);
}

engine::Routine DataManager::DoLoad() {
  // Ends quietly without a manager, where Load would throw.
  if (!instance()) co_return;
  float waited = 0.f;
  // Data that is already there is not loaded again, but the announcements below still run.
  if (gameData()) {
    engine::Log::Warning("GameData not NULL");
  } else {
    Load();
  }
  // Load is synchronous, so this wait only matters when the data was taken away in between; it gives up after
  // 5 seconds and goes on with whatever there is.
  while ((!gameData() || !StagesAsset()) && waited < 5.f) {
    char text[64];
    std::snprintf(text, sizeof text, "GameData load %.1f", static_cast<double>(waited));
    engine::Log::Warning(text);
    engine::World* world = engine::World::CurrentOrNull();
    // Without a world there is no frame time to add, so the full 5 seconds are counted at once and
    // the loop ends after this pass.
    waited += world ? world->time().deltaTime() : 5.f;
    co_await engine::NextFrame{};
  }
  co_await engine::EndOfFrame{};
  if (::SkinsAsset* skins = SkinsAsset()) {
    // A first run starts with this skin if the catalogue has it. Otherwise SetChanged announces
    // the current skin, since SetCurrent would stay silent for an item that is already current.
    std::shared_ptr<::SkinData> normal = IsFirstTime() ? skins->GetSkinById("OF_Normal") : nullptr;
    if (normal) {
      skins->SetCurrent(normal);
    } else {
      skins->SetChanged(skins->Current());
    }
  }
  co_await engine::EndOfFrame{};
  if (::WeaponsAsset* weapons = WeaponsAsset()) weapons->SetChanged(weapons->Current());
}

bool DataManager::Save(bool saveCloud) {
  // Refusing to save before Load keeps an early pause or quit from replacing an existing save with
  // empty data.
  if (!instance() || !UserData()) return false;
  Stopwatch watch;
  DataManagerStatics& s = TheDataManagerStatics();
  ::GameData& data = *s.gameData;
  // Load measures the session gap from this stamp.
  data.user->SetLastTimeUpdate(DateText::Now());
  std::vector<::StageData> stages;
  if (s.stages)
    for (const auto& stage : s.stages->stageSaveList()) stages.push_back(*stage);
  data.stages = std::move(stages);
  // Built afresh from the live catalogue each time. A missing catalogue gives an empty list, which
  // Load skips.
  data.skins = s.skins ? s.skins->itemSaveList() : std::vector<::SaveData>{};
  data.weapons = s.weapons ? s.weapons->itemSaveList() : std::vector<::SaveData>{};
  engine::Log::Info("ConvertData in " + std::to_string(watch.Milliseconds()) + "ms");
  const bool written = FileExtend::SaveData(kFileName, data);
  engine::Log::Info("SaveData in " + std::to_string(watch.Milliseconds()) + "ms");
  if (saveCloud) engine::Log::Info("Save cloud is not implement!");
  return written;
}

// Clears stored data only. The game data and live catalogues stay in memory, so a later Save in
// the same run writes them out again.
void DataManager::Reset() {
  // The backup goes too, or a later unreadable save would bring back the progress the player reset.
  FileExtend::Delete(FileExtend::FileNameToPath(std::string(kFileName) + ".gd"));
  FileExtend::Delete(FileExtend::FileNameToPath(std::string(kFileName) + FileExtend::kBackupSuffix));
  engine::SettingsStore::Shared().DeleteAll();
  engine::Log::Info("Reset game data");
}

void DataManager::ResetAndUpdateData() {
  try {
    DataManager* self = instance();
    if (!self) throw std::runtime_error("Data Manager instance is NULL. Maybe it hasn't been created.");
    // Checked before the first change, so a missing catalogue leaves the other two and the save
    // untouched.
    if (!self->stagesAsset || !self->skinsAsset || !self->weaponsAsset)
      throw std::runtime_error("a catalogue of the data manager is missing");
    // Works on the authored assets, whose records a loaded live catalogue shares, so a running
    // game sees the reset too. Only stages are priced anew; skins and weapons are reset without a
    // call to UpdateCost.
    self->stagesAsset->ResetData();
    self->stagesAsset->UpdateCost(UnlockType::Star);
    self->skinsAsset->ResetData();
    self->weaponsAsset->ResetData();
    Reset();
    engine::Log::Info("Reset and Update data to BUILD!!!");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Please update and save DATA before build!!!\n") + e.what());
  }
}
