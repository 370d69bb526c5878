#pragma once
// Points the process-wide data or assets folder somewhere else for one scope, and back to the built-in folder when the
// scope ends, also when an ASSERT leaves the test early.
#include <filesystem>
#include <string>
#include <utility>

#include "engine/storage/AssetsFolder.h"
#include "engine/storage/DataFolder.h"

class ScopedFolderOverride {
 public:
  enum class Folder { Data, Assets };

  ScopedFolderOverride(Folder which, const std::filesystem::path& path) : which_(which) { Set(path.string()); }
  ~ScopedFolderOverride() { Set(""); }
  ScopedFolderOverride(const ScopedFolderOverride&) = delete;
  ScopedFolderOverride& operator=(const ScopedFolderOverride&) = delete;

 private:
  void Set(std::string path) const {
    if (which_ == Folder::Data) {
      engine::DataFolder::SetOverride(std::move(path));
    } else {
      engine::AssetsFolder::SetOverride(std::move(path));
    }
  }

  Folder which_;
};
