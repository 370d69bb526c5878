/*
 * Turns a resource name into a file below the resources folder and reads it. Find() does the
 * matching for both read methods, so a missing name and a failed read alike give false. Nothing is
 * cached: each lookup goes to the disk again and follows a changed assets folder.
 */
#include "engine/storage/BuiltInResources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/storage/AssetsFolder.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace fs = std::filesystem;

std::string BuiltInResources::Folder() { return AssetsFolder::File("resources"); }

std::optional<std::string> BuiltInResources::Find(const std::string& name) {
  // Any ".." is refused, even inside a longer word such as "a..b", so a name cannot climb out of
  // the folder.
  if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  const std::string direct = FileIO::Join(Folder(), name);
  if (FileIO::Exists(direct)) return direct;
  const fs::path asked(direct);
  std::error_code ec;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(asked.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // stem() drops only the last extension: "theme.en.txt" answers to "theme.en", not to "theme".
    if (it->path().stem() == asked.filename()) matches.push_back(it->path().string());
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes "click.ogg" win over "click.wav" on every run.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

bool BuiltInResources::ReadBytes(const std::string& name, std::vector<std::uint8_t>& out) {
  auto path = Find(name);
  return path && FileIO::ReadAll(*path, out);
}

bool BuiltInResources::ReadText(const std::string& name, std::string& out) {
  auto path = Find(name);
  return path && FileIO::ReadText(*path, out);
}

std::vector<std::string> BuiltInResources::List(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(FileIO::Join(Folder(), folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string stem = it->path().stem().string();
    names.push_back(folder.empty() ? stem : folder + "/" + stem);
  }
  std::sort(names.begin(), names.end());
  // unique() drops only neighbouring repeats, so it relies on the sort; "click.ogg" and
  // "click.wav" give one "click".
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace engine
