#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/util/Log.h"

namespace engine {
namespace {

struct FolderState {
  std::mutex lock;
  std::string override;
  std::string created;  // the folder made (or found) by the last Path()
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Resolve(FolderState& s) {
  if (!s.override.empty()) return s.override;
  return DataFolder::PlatformPath(Env("XDG_DATA_HOME"), Env("HOME"));
}

}  // namespace

std::string DataFolder::PlatformPath(const std::string& xdgDataHome, const std::string& home) {
  // An XDG value must be absolute to count; a relative one is ignored as the base directory rules ask.
  if (!xdgDataHome.empty() && xdgDataHome[0] == '/') return xdgDataHome + "/crewfall";
  if (!home.empty()) return home + "/.local/share/crewfall";
  return "crewfall-data";  // no home at all (a bare container): next to the working directory
}

std::string DataFolder::Path() {
  FolderState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string folder = Resolve(s);
  if (s.created != folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("[Storage] Cannot create the data folder " + folder + ": " + ec.message());
    s.created = folder;
  }
  return folder;
}

std::string DataFolder::PathWithoutCreating() {
  FolderState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return Resolve(s);
}

void DataFolder::SetOverride(std::string folder) {
  FolderState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  s.override = std::move(folder);
}

}  // namespace engine
