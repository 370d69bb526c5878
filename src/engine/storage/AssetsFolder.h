#pragma once
// Where the game's authored content is read from. `--assets DIR` names it; otherwise it is the built-in folder, found
// beside the running executable so a packaged game runs from anywhere: "<exe folder>/assets" (an unpacked archive),
// else "<exe folder>/../share/crewfall" (an installed prefix: <prefix>/bin/crewfall and <prefix>/share/crewfall),
// and only then the source tree's assets/ folder, which serves the executables of a build tree.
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

  // The built-in folder for an executable in `executableFolder` (empty: unknown), falling back to `sourceAssets`:
  // the first of the places above that is a folder. Found once per run for the running executable.
  static std::string FindBuiltIn(const std::string& executableFolder, const std::string& sourceAssets);
  // The folder of the running executable; empty where the platform does not say.
  static std::string ExecutableFolder();
};

}  // namespace engine
