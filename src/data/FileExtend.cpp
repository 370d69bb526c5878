#include "data/FileExtend.h"

#include <set>
#include <stdexcept>

#include "core/ManagerInstance.h"
#include "data/DataStatics.h"
#include "data/DateText.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/TextureRequest.h"
#include "engine/util/Log.h"

namespace {

struct FileStatics {
  FileExtend::ProcessChangedDelegate onProcessChanged;
  bool isConnected = false;
  engine::Reachability network = engine::Reachability::NotReachable;
  // Save files this run could not read. Kept by path, so the next save of that file first moves it aside.
  std::set<std::string> unreadable;
};

FileStatics& TheFileStatics() { return DataStatics<FileStatics>(); }

std::string Backslashed(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

float FrameTime() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->time().deltaTime() : 0.f;
}

}  // namespace

void FileExtend::Awake() { ManagerInstance<FileExtend>::Publish(*this); }

void FileExtend::OnDestroy() { ManagerInstance<FileExtend>::Withdraw(*this); }

FileExtend* FileExtend::instance() { return ManagerInstance<FileExtend>::Get(); }
FileExtend::ProcessChangedDelegate& FileExtend::OnProcessChanged() { return TheFileStatics().onProcessChanged; }
bool FileExtend::isConnected() { return TheFileStatics().isConnected; }
engine::Reachability FileExtend::network() { return TheFileStatics().network; }

std::string FileExtend::FileNameToPath(const std::string& fileName) {
  return engine::FileIO::Join(engine::DataFolder::Path(), fileName);
}

// Saving never destroys the last good save (our own design decision). The new content goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the old file, so a crash or a full disk mid-save
// leaves the previous save whole. The file being replaced is first copied to "<name>.gd.bak" (a copy, so there is no
// moment without a "<name>.gd"): a save that later turns out unreadable still has the one before it to fall back on.
// A save file this build could not read is moved aside to "<name>.gd.bad" (replacing an older one) before the first
// write over it, so a file from another version is never lost either; the backup then stays as it is.
bool FileExtend::SaveFile(const std::string& fileName, const std::function<std::vector<std::uint8_t>()>& encode) {
  const std::string path = FileNameToPath(fileName + ".gd");
  try {
    std::vector<std::uint8_t> bytes = encode();
    bool existed = engine::FileIO::Exists(path);
    std::string error;
    FileStatics& s = TheFileStatics();
    if (existed && s.unreadable.count(path) != 0) {
      const std::string aside = FileNameToPath(fileName + kUnreadableSuffix);
      if (!engine::FileIO::Move(path, aside, &error))
        throw std::runtime_error("the unreadable save could not be kept aside, so it was not overwritten: " + error);
      engine::Log::Warning("[SaveData] " + fileName + ": the earlier file could not be read; kept as " + aside);
      existed = false;
    } else if (existed) {
      KeepBackup(fileName, path);
    }
    s.unreadable.erase(path);
    if (!engine::FileIO::WriteAtomic(path, bytes, &error)) throw std::runtime_error(error);
    if (existed) {
      engine::Log::Info("[SaveData] Done: " + fileName + " " + DateText::Format(DateText::Now()) + "\n" + path);
    } else {
      engine::Log::Info("[SaveData] Done: " + fileName + "\n" + path);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("[SaveData] Exception: " + fileName + " " + e.what());
    return false;
  }
}

void FileExtend::KeepBackup(const std::string& fileName, const std::string& path) {
  // Without a backup the new save is still worth writing, so a failure here only warns.
  const std::string backup = FileNameToPath(fileName + kBackupSuffix);
  std::vector<std::uint8_t> previous;
  std::string error;
  if (!engine::FileIO::ReadAll(path, previous, &error) || !engine::FileIO::WriteAtomic(backup, previous, &error))
    engine::Log::Warning("[SaveData] " + fileName + ": the previous save could not be kept as " + backup + ": " +
                         error);
}

FileExtend::ReadOutcome FileExtend::ReadFile(const std::string& fileName, std::size_t maxBytes,
                                             std::vector<std::uint8_t>& bytes) {
  const std::string path = FileNameToPath(fileName + ".gd");
  if (!engine::FileIO::Exists(path)) {
    engine::Log::Warning("[LoadData] Error " + fileName + " NOT found");
    return ReadOutcome::Missing;
  }
  std::string error;
  if (!engine::FileIO::ReadAll(path, bytes, &error, maxBytes)) {
    TheFileStatics().unreadable.insert(path);
    engine::Log::Error("[LoadData]: Exception: " + fileName + " " + error);
    return ReadOutcome::Unreadable;
  }
  return ReadOutcome::Read;
}

bool FileExtend::FinishLoad(const std::string& fileName, bool ok, const std::string& error) {
  const std::string path = FileNameToPath(fileName + ".gd");
  if (!ok) {
    TheFileStatics().unreadable.insert(path);
    engine::Log::Error("[LoadData]: Exception: " + fileName + " " + error);
    return false;
  }
  TheFileStatics().unreadable.erase(path);
  engine::Log::Info("[LoadData] Done: " + fileName);
  return true;
}

bool FileExtend::ReadBackup(const std::string& fileName, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
  const std::string backup = FileNameToPath(fileName + kBackupSuffix);
  if (!engine::FileIO::Exists(backup)) return false;
  std::string error;
  if (!engine::FileIO::ReadAll(backup, bytes, &error, maxBytes)) {
    engine::Log::Error("[LoadData]: Exception: " + fileName + kBackupSuffix + " " + error);
    return false;
  }
  return true;
}

bool FileExtend::FinishBackupLoad(const std::string& fileName, bool ok, const std::string& error) {
  if (!ok) {
    engine::Log::Error("[LoadData]: Exception: " + fileName + kBackupSuffix + " " + error);
    return false;
  }
  engine::Log::Warning("[LoadData] " + fileName + ": the save could not be read; loaded the previous one, " +
                       FileNameToPath(fileName + kBackupSuffix));
  return true;
}

void FileExtend::Delete(const std::string& path) {
  if (!engine::FileIO::Exists(path)) return;
  std::string error;
  if (!engine::FileIO::Delete(path, &error)) engine::Log::Error("[WWWWHeper] + Delete: " + error);
}

engine::Routine FileExtend::DOLoadTexture(std::function<void(std::shared_ptr<engine::Texture>, FileStatus)> result,
                                          std::string url) {
  std::unique_ptr<engine::TextureRequest> request = engine::TextureRequest::Get(url);
  float lastProgress = 0.f;
  float stallTime = 0.f;
  while (!request->isDone()) {
    const float progress = request->downloadProgress();
    if (progress != lastProgress) {
      lastProgress = progress;
      stallTime = 0.f;
    } else {
      // A stall, not the whole download, is timed: a slow download that keeps moving is never cut off.
      stallTime += FrameTime();
      if (stallTime >= 5.f) {
        engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " TimeOut");
        request->Abort();
        if (result) result(nullptr, FileStatus::TimeOut);
        co_return;
      }
    }
    OnProcessChanged().Invoke(lastProgress);
    co_await engine::NextFrame{};
  }
  if (!request->error().empty()) {
    engine::Log::Error(request->error());
    if (result) result(nullptr, FileStatus::Fail);
  } else {
    engine::Log::Info("[FileHelper] DOLoadTexture:  " + url);
    if (result) result(request->texture(), FileStatus::Success);
  }
}

engine::Routine FileExtend::DOLoadSprite(std::string url, std::function<void(std::optional<engine::Sprite>)> result) {
  std::shared_ptr<engine::Texture> texture;
  FileStatus status = FileStatus::Fail;
  co_await DOLoadTexture(
      [&](std::shared_ptr<engine::Texture> t, FileStatus s) {
        texture = std::move(t);
        status = s;
      },
      url);
  std::optional<engine::Sprite> sprite;
  if (status == FileStatus::Success && texture) sprite = engine::Sprite::FromTexture(texture);
  if (result) result(sprite);
}

void FileExtend::Save(const std::function<void(FileStatus)>& status, const std::string& path,
                      const std::vector<std::uint8_t>& fileBytes) {
  std::string error;
  if (engine::FileIO::WriteAtomic(path, fileBytes, &error)) {
    engine::Log::Info("Saved Data to: " + Backslashed(path));
    if (status) status(FileStatus::Success);
    return;
  }
  engine::Log::Warning("Failed To Save Data to: " + Backslashed(path));
  engine::Log::Warning("Error: " + error);
  if (status) status(FileStatus::Fail);
}

void FileExtend::SaveItemJson(const nlohmann::json& data, const std::string& path) {
  std::string error;
  const std::string text = data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!engine::FileIO::WriteAtomic(path, text, &error)) throw std::runtime_error(error);
  engine::Log::Info("File created: " + path);
}

std::string FileExtend::HideUrl(const std::string& url) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = url.find('/', start);
    parts.push_back(url.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() < 3) return "";
  return parts[parts.size() - 3] + "/" + parts[parts.size() - 2] + "/" + parts[parts.size() - 1];
}

bool FileExtend::IsConnected() {
  FileStatics& s = TheFileStatics();
  s.network = engine::NetworkReachability::Get();
  s.isConnected = s.network != engine::Reachability::NotReachable;
  return s.isConnected;
}

std::string FileExtend::NetworkType() {
  IsConnected();
  switch (TheFileStatics().network) {
    case engine::Reachability::ViaCarrierDataNetwork:
      return "Mobile";
    case engine::Reachability::ViaLocalAreaNetwork:
      return "Wifi";
    default:
      return "Unknow";
  }
}
