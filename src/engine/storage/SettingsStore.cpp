/*
 * Keeps the settings as one flat JSON object in memory and mirrors it to a file. The constructor
 * loads what it can, the getters read memory only, and an accepted change goes through Changed,
 * which marks the store dirty and saves the whole object. A failed save leaves dirty_ set, so the
 * next change or an explicit Save tries again. Shared finds the store for the current world and
 * data folder.
 */
#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Optional because a store needs its path at construction, and that is known only once Shared
// runs.
struct SharedSettings {
  std::optional<SettingsStore> store;
};

SharedSettings& SharedSlot() {
  if (World* world = World::CurrentOrNull()) return world->statics<SharedSettings>();
  static SharedSettings withoutWorld;
  return withoutWorld;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {
  if (!FileIO::Exists(path_)) return;
  std::string text, error;
  // The limit is 4 MiB (4u << 20 = 4194304 bytes); a longer file is handled like one that cannot
  // be opened.
  if (!FileIO::ReadText(path_, text, &error, 4u << 20)) {
    Log::Error("[Settings] " + path_ + ": cannot be read (" + error + "); starting with default settings");
    // Only a flag: the file stays where it is until the first Save with a change to write.
    moveAsideFirst_ = true;
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("[Settings] " + path_ + ": expected a JSON object of settings; starting with default settings");
    moveAsideFirst_ = true;
    return;
  }
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_string() || v.is_number()) {
      // Booleans, nulls and nested values never enter values_, so the next save writes the file
      // without them.
      values_[it.key()] = v;
    } else {
      Log::Warning("[Settings] " + path_ + ": setting '" + it.key() + "' is not a text or a number; ignored");
    }
  }
}

SettingsStore& SettingsStore::Shared() {
  SharedSettings& shared = SharedSlot();
  // Worked out on every call, because a changed data folder is noticed only by comparing the paths
  // here.
  std::string path = FileIO::Join(DataFolder::Path(), kFileName);
  if (!shared.store) {
    shared.store.emplace(std::move(path));
  } else if (shared.store->filePath() != path) {
    // Assigned in place, never replaced: whoever holds the store keeps a live object, now on the new folder.
    *shared.store = SettingsStore(std::move(path));
  }
  return *shared.store;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  // Read into a wider type first, so 3000000000 is seen to exceed 2147483647 and gives the default
  // instead of being cut down to an int.
  long long v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  // A whole number such as 1 in the file counts as another kind and gives the default.
  // SetFloat(1.f) stores a double, which is written as 1.0 and so comes back as a decimal.
  return it != values_.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : defaultValue;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Changed();
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Changed();
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity; such a value would not come back, so it is refused here.
  if (!std::isfinite(value)) {
    Log::Warning("[Settings] '" + key + "': only finite decimals can be stored");
    return;
  }
  values_[key] = static_cast<double>(value);
  Changed();
}

void SettingsStore::DeleteKey(const std::string& key) {
  // Removing an absent key changes nothing, so it causes no file write.
  if (values_.erase(key) > 0) Changed();
}

void SettingsStore::DeleteAll() {
  values_ = nlohmann::json::object();
  Changed();
}

void SettingsStore::Changed() {
  dirty_ = true;
  Save();
}

void SettingsStore::Save() {
  if (!dirty_) return;
  std::string error;
  if (moveAsideFirst_) {
    // A settings file this build could not read is kept for the player, not overwritten.
    if (FileIO::Exists(path_) && !FileIO::Move(path_, path_ + ".bad", &error)) {
      Log::Error("[Settings] " + error + "; settings are not written");
      // Both flags stay set, so the next Save tries the move again before it writes anything.
      return;
    }
    // From here on saves go straight to the write; moving again would replace the kept ".bad" copy
    // with a newer file.
    moveAsideFirst_ = false;
  }
  if (!FileIO::WriteAtomic(path_, values_.dump(2) + "\n", &error)) {
    Log::Error("[Settings] cannot save " + path_ + ": " + error);
    return;
  }
  dirty_ = false;
}

}  // namespace engine
