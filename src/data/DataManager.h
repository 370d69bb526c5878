#pragma once
// Owns what the game keeps between launches: the loaded GameData, the live stage, skin and weapon catalogues and the
// configuration. One scene component; its state is "static" per world so any code reaches it without a reference.
// Loads at Start (loadOnStart) or from the start-up sequence (DoLoad), saves after wins, rewards, on pause and quit.
// Main thread. Inside this class the record types are written with "::" because the accessors carry their names.
#include <memory>

#include "data/ConfigAsset.h"
#include "data/GameData.h"
#include "data/ListenerList.h"
#include "data/SkinsAsset.h"
#include "data/StagesAsset.h"
#include "data/WeaponsAsset.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

using LoadedDelegate = ListenerList<const ::GameData&>;

class DataManager : public engine::ComponentT<DataManager> {
 public:
  static constexpr const char* kFileName = "GameData";  // the save file is "GameData.gd" in the data folder

  // Authored content, set when the scene is built.
  std::shared_ptr<::ConfigAsset> configAsset;
  std::shared_ptr<::StagesAsset> stagesAsset;
  std::shared_ptr<::SkinsAsset> skinsAsset;
  std::shared_ptr<::WeaponsAsset> weaponsAsset;
  bool loadOnStart = true;
  bool saveOnPause = true;
  bool saveOnQuit = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static DataManager* instance();
  // The configuration record, or nullptr without instance or asset.
  static ::GameConfig* GameConfig();
  // The loaded player record, or nullptr before loading.
  static ::UserData* UserData();
  static ::GameData* gameData();
  // The live catalogues (made by the first Load), or nullptr.
  static ::StagesAsset* StagesAsset();
  static ::SkinsAsset* SkinsAsset();
  static ::WeaponsAsset* WeaponsAsset();
  static std::shared_ptr<::StageData> CurrentStage();
  static void SetCurrentStage(const std::shared_ptr<::StageData>& stage);
  static std::shared_ptr<::SkinData> CurrentSkin();
  static void SetCurrentSkin(const std::shared_ptr<::SkinData>& skin);
  static std::shared_ptr<::WeaponData> CurrentWeapon();
  static void SetCurrentWeapon(const std::shared_ptr<::WeaponData>& weapon);
  // Set by Load when the player record had no play time at all.
  static bool IsFirstTime();
  // Called at the end of every Load with the loaded data.
  static LoadedDelegate& OnLoaded();

  // Builds the live data from the catalogues and the save file. Throws std::runtime_error without an instance.
  static void Load();
  // Loads unless loaded, waits (at most 5 s, game clock) for the data, then announces the current skin and weapon.
  static engine::Routine DoLoad();
  // Writes the save file; nothing without instance or loaded user. True when the file was written.
  static bool Save(bool saveCloud);
  // Deletes the save file (and its backup) and clears the key-value settings store.
  static void Reset();
  // Authoring: resets the authored catalogues' progress, reprices the stages for stars, then Reset().
  static void ResetAndUpdateData();
};
