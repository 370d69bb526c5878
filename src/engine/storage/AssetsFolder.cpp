#include "engine/storage/AssetsFolder.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& Override() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string AssetsFolder::Path() {
  std::lock_guard<std::mutex> guard(Lock());
  if (!Override().empty()) return Override();
  return CREWFALL_SOURCE_DIR "/assets";
}

void AssetsFolder::SetOverride(std::string folder) {
  std::lock_guard<std::mutex> guard(Lock());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Override() = std::move(folder);
}

std::string AssetsFolder::File(const std::string& relative) { return Path() + "/" + relative; }

}  // namespace engine
