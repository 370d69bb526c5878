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

  void Awake() override;
  void OnDestroy() override;

  static FileExtend* instance();
  static ProcessChangedDelegate& OnProcessChanged();
  // The last answers seen by IsConnected.
  static bool isConnected();
  static engine::Reachability network();

  // The persistent data folder joined with fileName.
  static std::string FileNameToPath(const std::string& fileName);
  // Writes data into "<fileName>.gd" of the data folder. Failures are logged, never raised.
  template <class T>
  static void SaveData(const std::string& fileName, const T& data);
  // Reads "<fileName>.gd"; nothing when it is missing (a warning), unreadable or of another type (an error).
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

  // Writes all bytes into path (its folder created when missing) and reports Success, or NotFound on a failure.
  static void Save(const std::function<void(FileStatus)>& status, const std::string& path,
                   const std::vector<std::uint8_t>& fileBytes);
  // Writes data as indented JSON into path; failures are raised to the caller.
  static void SaveItemJson(const nlohmann::json& data, const std::string& path);
  // The last three "/"-separated parts of url; empty when it has fewer.
  static std::string HideUrl(const std::string& url);
  static bool IsConnected();
  // "Mobile", "Wifi" or "Unknow".
  static std::string NetworkType();

 private:
  static void SaveFile(const std::string& fileName, const std::function<std::vector<std::uint8_t>()>& encode);
  // Reads "<fileName>.gd"; false when it is missing or cannot be read (logged).
  static bool ReadFile(const std::string& fileName, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
  // Logs the outcome of a decode; an unreadable file is remembered so the next save keeps it aside.
  static bool FinishLoad(const std::string& fileName, bool ok, const std::string& error);
};

template <class T>
void FileExtend::SaveData(const std::string& fileName, const T& data) {
  SaveFile(fileName, [&data] { return SaveCodec<T>::Encode(data); });
}

template <class T>
std::unique_ptr<T> FileExtend::LoadData(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFile(fileName, SaveCodec<T>::kMaxFileBytes, bytes)) return nullptr;
  DecodeResult<T> decoded = SaveCodec<T>::Decode(bytes.data(), bytes.size());
  if (!FinishLoad(fileName, decoded.ok(), decoded.error)) return nullptr;
  return std::move(decoded.value);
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
