#pragma once
// The player's persistent data folder: the saved game and the settings file live here. On Linux it is
// $XDG_DATA_HOME/crewfall (default ~/.local/share/crewfall); `--data-dir DIR` replaces it through SetOverride.
// Process-wide (the command line decides it once); the folder is created the first time Path() is asked for.
#include <string>

namespace engine {

class DataFolder {
 public:
  // The folder, created when missing (a failure is logged once; later writes then report their own errors).
  static std::string Path();
  // The folder without creating it (for read-only tools).
  static std::string PathWithoutCreating();
  // Replaces the folder for the rest of the run; an empty text returns to the platform's folder.
  static void SetOverride(std::string folder);
  // The platform's folder for the given environment values (either may be empty).
  static std::string PlatformPath(const std::string& xdgDataHome, const std::string& home);
};

}  // namespace engine
