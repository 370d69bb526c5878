#pragma once
// Whole-file helpers over the platform's file system: exists, read all, write all, replace safely, move, delete.
// Every operation reports failure through its return value and an error text (never an exception), so callers decide
// what to log. Safe from any thread; the test hook is for crash tests only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileIO {
 public:
  static bool Exists(const std::string& path);
  // Creates the folder and its parents when missing.
  static bool CreateFolders(const std::string& folder, std::string* error = nullptr);
  // The folder part of a path ("" when there is none).
  static std::string FolderOf(const std::string& path);
  static std::string Join(const std::string& folder, const std::string& name);

  // Reads the whole file; fails without reading when it is longer than maxBytes.
  static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr,
                      std::size_t maxBytes = 256u << 20);
  static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr,
                       std::size_t maxBytes = 256u << 20);

  // Writes the bytes in place of the file's content (created when missing, its folder too).
  static bool WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
  // Replaces the file so that a crash at any moment leaves either the old or the new content, never a mix: the bytes
  // go to "<path>.tmp" in the same folder, are flushed to the disk, and the temporary file is renamed over the target.
  static bool WriteAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          std::string* error = nullptr);
  static bool WriteAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

  // Renames a file, replacing the target when it exists.
  static bool Move(const std::string& from, const std::string& to, std::string* error = nullptr);
  // Deletes the file; a missing file counts as success.
  static bool Delete(const std::string& path, std::string* error = nullptr);

  // Called by WriteAtomic after the temporary file is on disk and before the rename (crash tests end the process
  // here). Pass an empty function to remove it.
  static void SetBeforeReplaceHookForTest(std::function<void(const std::string& tempPath)> hook);
};

}  // namespace engine
