#pragma once
// The game's file helpers: paths in the persistent data folder, reading and writing saved records there, deleting,
// loading built-in resources and downloading pictures (timed sequences, one step per frame, game clock), publishing
// download progress. A scene component whose operations are static; its state lives in the current world.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/FileStatus.h"
#include "data/ListenerList.h"
#include "data/ResourceLoader.h"
#include "data/SaveCodec.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/storage/NetworkReachability.h"

class FileExtend : public engine::ComponentT<FileExtend> {
 public:
  using ProcessChangedDelegate = ListenerList<float>;  // download progress 0..1
  // Beside "<name>.gd": the previous good save, and an unreadable one kept aside.
  static constexpr const char* kBackupSuffix = ".gd.bak";
  static constexpr const char* kUnreadableSuffix = ".gd.bad";

  void Awake() override;
  void OnDestroy() override;

  static FileExtend* instance();
  static ProcessChangedDelegate& OnProcessChanged();
  // The last answers seen by IsConnected.
  static bool isConnected();
  static engine::Reachability network();

  // The persistent data folder joined with fileName.
  static std::string FileNameToPath(const std::string& fileName);
  // Writes data into "<fileName>.gd" of the data folder; the file it replaces stays as "<fileName>.gd.bak". Failures
  // are logged, never raised; false when nothing was written.
  template <class T>
  static bool SaveData(const std::string& fileName, const T& data);
  // Reads "<fileName>.gd"; nothing when it is missing (a warning). A file that is unreadable or of another type is an
  // error; then "<fileName>.gd.bak" is read instead, with a warning, and nothing comes back only if that fails too.
  template <class T>
  static std::unique_ptr<T> LoadData(const std::string& fileName);
  // Deletes the file when it exists; a failure is logged.
  static void Delete(const std::string& path);

  // Loads the named built-in resource as a T and reports (asset, Success), (nothing, NotFound), or (nothing, Fail)
  // for a kind that cannot be loaded.
  template <class T>
  static engine::Routine DOLoadRes(std::function<void(std::shared_ptr<T>, FileStatus)> result, std::string fileName);
  // Downloads a picture; a download whose progress stalls for 5 seconds (game clock) is aborted with TimeOut.
  static engine::Routine DOLoadTexture(std::function<void(std::shared_ptr<engine::Texture>, FileStatus)> result,
                                       std::string url);
  // DOLoadTexture, reporting a picture of the whole texture, or nothing.
  static engine::Routine DOLoadSprite(std::string url, std::function<void(std::optional<engine::Sprite>)> result);

  // Writes all bytes into path (its folder created when missing) and reports Success, or Fail when it cannot.
  static void Save(const std::function<void(FileStatus)>& status, const std::string& path,
                   const std::vector<std::uint8_t>& fileBytes);
  // Writes data as indented JSON into path; failures are raised to the caller.
  static void SaveItemJson(const nlohmann::json& data, const std::string& path);
  // The last three "/"-separated parts of url; empty when it has fewer.
  static std::string HideUrl(const std::string& url);
  static bool IsConnected();
  // "Mobile", "Wifi" or "Unknow"; records what it saw, as IsConnected does.
  static std::string NetworkType();

 private:
  enum class ReadOutcome { Missing, Unreadable, Read };

  static bool SaveFile(const std::string& fileName, const std::function<std::vector<std::uint8_t>()>& encode);
  // Copies the save at path, about to be replaced, to "<fileName>.gd.bak"; a failure is a warning.
  static void KeepBackup(const std::string& fileName, const std::string& path);
  // Reads "<fileName>.gd"; a file that cannot be read is logged and remembered so the next save keeps it aside.
  static ReadOutcome ReadFile(const std::string& fileName, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
  // Logs the outcome of a decode; an unreadable file is remembered so the next save keeps it aside.
  static bool FinishLoad(const std::string& fileName, bool ok, const std::string& error);
  // Reads the backup after the save itself could not be read; false (logged) when it is missing or unreadable too.
  static bool ReadBackup(const std::string& fileName, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
  static bool FinishBackupLoad(const std::string& fileName, bool ok, const std::string& error);
};

template <class T>
bool FileExtend::SaveData(const std::string& fileName, const T& data) {
  return SaveFile(fileName, [&data] { return SaveCodec<T>::Encode(data); });
}

template <class T>
std::unique_ptr<T> FileExtend::LoadData(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  const ReadOutcome outcome = ReadFile(fileName, SaveCodec<T>::kMaxFileBytes, bytes);
  if (outcome == ReadOutcome::Missing) return nullptr;
  if (outcome == ReadOutcome::Read) {
    DecodeResult<T> decoded = SaveCodec<T>::Decode(bytes.data(), bytes.size());
    if (FinishLoad(fileName, decoded.ok(), decoded.error)) return std::move(decoded.value);
  }
  // The save itself could not be read: the previous good one is far better than a fresh start.
  if (!ReadBackup(fileName, SaveCodec<T>::kMaxFileBytes, bytes)) return nullptr;
  DecodeResult<T> backup = SaveCodec<T>::Decode(bytes.data(), bytes.size());
  if (!FinishBackupLoad(fileName, backup.ok(), backup.error)) return nullptr;
  return std::move(backup.value);
}

template <class T>
engine::Routine FileExtend::DOLoadRes(std::function<void(std::shared_ptr<T>, FileStatus)> result,
                                      std::string fileName) {
  if constexpr (!ResourceLoader<T>::supported) {
    if (result) result(nullptr, FileStatus::Fail);
  } else {
    // Built-in resources are local files: the load is complete when Load returns.
    std::shared_ptr<T> asset = ResourceLoader<T>::Load(fileName);
    if (result) result(asset, asset ? FileStatus::Success : FileStatus::NotFound);
  }
  co_return;
}
