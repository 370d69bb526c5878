#pragma once
// The game's built-in resources, addressed by name without extension ("Sounds/sfx_click", "tracks/theme", "en-US"),
// as files below "<assets>/resources". Lookups are synchronous file reads. Safe from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BuiltInResources {
 public:
  static std::string Folder();
  // The file of the named resource: "<name>" itself, or the first "<name>.<ext>" in name order; none when missing.
  static std::optional<std::string> Find(const std::string& name);
  static bool ReadBytes(const std::string& name, std::vector<std::uint8_t>& out);
  static bool ReadText(const std::string& name, std::string& out);
  // Names (without extension, with the folder in front) of every resource directly inside a folder, in name order.
  static std::vector<std::string> List(const std::string& folder);
};

}  // namespace engine
