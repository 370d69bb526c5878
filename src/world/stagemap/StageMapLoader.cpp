/*
 * Takes stage maps from text or disk to templates in the library. LoadFolder hands each map file
 * to LoadFile, which reads it and passes the text to CompileText, where parser and compiler run in
 * turn. Faults are appended to the shared problem list, and a file that fails does not keep the
 * others from loading.
 */
#include "world/stagemap/StageMapLoader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/scene/World.h"
#include "engine/storage/FileIO.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapCompiler.h"
#include "world/stagemap/StageMapParser.h"

namespace fs = std::filesystem;

std::optional<StageMapLoader::Compiled> StageMapLoader::CompileText(std::string_view text, const std::string& shownName,
                                                                    engine::AssetProblems& problems) {
  std::optional<StageMap> map = StageMapParser::Parse(text, shownName, problems);
  // Compiling needs a complete map, so a text with parse problems shows none of the compiler's
  // findings until those are fixed.
  if (!map) return std::nullopt;
  std::optional<engine::TemplateNode> node = StageMapCompiler::Compile(*map, shownName, problems);
  if (!node) return std::nullopt;
  return Compiled{std::move(*map), std::move(*node)};
}

engine::GameObject* StageMapLoader::LoadFile(engine::TemplateLibrary& library, const std::string& path,
                                             const std::string& shownName, engine::AssetProblems& problems) {
  std::string text, error;
  if (!engine::FileIO::ReadText(path, text, &error)) {
    problems.push_back({shownName, "", "cannot be read: " + error});
    return nullptr;
  }
  std::optional<Compiled> compiled = CompileText(text, shownName, problems);
  if (!compiled) return nullptr;
  // The name without folder and extension: 'stages/Stage_00.map' must contain 'id: Stage_00'. The
  // comparison is case-sensitive.
  const std::string stem = fs::path(path).stem().string();
  if (compiled->map.id != stem) {
    problems.push_back({shownName, "id",
                        "'" + compiled->map.id + "' differs from the file name '" + stem +
                            "': the stage catalogue finds stages by file name and id alike"});
    return nullptr;
  }
  // The nodes name their layers, so the layers are defined on the world before the template goes
  // in.
  StageLayers::Define(library.world().layers());
  return library.Add(compiled->node, shownName, problems);
}

int StageMapLoader::LoadFolder(engine::TemplateLibrary& library, const std::string& folder,
                               const std::string& shownPrefix, engine::AssetProblems& problems) {
  // With an error code these filesystem calls report failure through ec instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".map") files.push_back(it->path());
  // Directory iteration has no specified order; sorting makes the load order and the order of
  // problems repeatable.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& file : files)
    if (LoadFile(library, file.string(), shownPrefix + file.filename().string(), problems)) ++added;
  return added;
}
