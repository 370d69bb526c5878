/*
 * Resolves the folder that authored content is read from: an override when one is set, otherwise a
 * built-in folder that is searched for once and then remembered. One mutex guards both, so Path()
 * hands out a copy, and File() builds on whatever Path() gives at that moment.
 */
#include "engine/storage/AssetsFolder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& Override() {
  static std::string folder;
  return folder;
}

const std::string& BuiltIn() {
  static const std::string folder =
      AssetsFolder::FindBuiltIn(AssetsFolder::ExecutableFolder(), CREWFALL_SOURCE_DIR "/assets");
  return folder;
}

}  // namespace

std::string AssetsFolder::Path() {
  std::lock_guard<std::mutex> guard(Lock());
  if (!Override().empty()) return Override();
  return BuiltIn();
}

// Trailing slashes are dropped because File() adds its own: "/data//" is kept as "/data", while a
// lone "/" stays.
void AssetsFolder::SetOverride(std::string folder) {
  std::lock_guard<std::mutex> guard(Lock());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Override() = std::move(folder);
}

std::string AssetsFolder::File(const std::string& relative) { return Path() + "/" + relative; }

std::string AssetsFolder::FindBuiltIn(const std::string& executableFolder, const std::string& sourceAssets) {
  std::error_code ec;
  if (!executableFolder.empty()) {
    const fs::path exe(executableFolder);
    // For "/opt/game/bin" this tries "/opt/game/bin/assets", then "/opt/game/share/crewfall".
    for (const fs::path& candidate : {exe / "assets", exe.parent_path() / "share" / "crewfall"})
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  }
  // Returned without checking that it exists.
  return sourceAssets;
}

std::string AssetsFolder::ExecutableFolder() {
  std::error_code ec;
  // Where the system has no such link (the browser build), the built-in folder is the source tree's.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace engine
