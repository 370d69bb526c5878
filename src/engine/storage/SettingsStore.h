#pragma once
// The key-value settings store: the player's toggles, the language and small markers, kept in "settings.json" of the
// data folder. Values are texts, whole numbers or decimals; reading a key as another kind gives the default. Every
// change is written through at once (atomically), so nothing is lost when the game is killed. Main thread.
// The game's store (Shared) belongs to the current world, like the game's other "static" state.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Opens (or starts) the store in the given file. A file that cannot be read is logged, kept aside as
  // "<file>.bad" at the first change, and the store starts empty.
  explicit SettingsStore(std::string filePath);

  // The store of the current world in the current data folder. When the data folder changes, the same object is
  // re-opened on the new folder's file, so a reference to it stays valid for the world's whole life. Without a world
  // (tools) one process-wide store plays that part.
  static SettingsStore& Shared();

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes pending changes (changes are written at once; this only retries a failed write).
  void Save();

  const std::string& filePath() const { return path_; }

 private:
  void Changed();

  std::string path_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
  bool moveAsideFirst_ = false;
};

}  // namespace engine
