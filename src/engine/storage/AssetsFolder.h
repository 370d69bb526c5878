#pragma once
// Where the game's authored content is read from: the source tree's assets/ folder unless `--assets DIR` replaced it.
// Process-wide; set once by main() before the scene is built.
#include <string>

namespace engine {

class AssetsFolder {
 public:
  static std::string Path();
  // Replaces the folder; an empty text returns to the built-in one.
  static void SetOverride(std::string folder);
  // A path below the folder ("data/stages.json").
  static std::string File(const std::string& relative);
};

}  // namespace engine
