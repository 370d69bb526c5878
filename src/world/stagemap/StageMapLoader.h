#pragma once
// Loads stage map files ("*.map", docs/stage-maps.md) into a world's TemplateLibrary as stage templates named by
// their id. Runs at start-up, outside frames; defines the stage layers on the world first.
#include <optional>
#include <string>
#include <string_view>

#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateLibrary.h"
#include "world/stagemap/StageMap.h"

class StageMapLoader {
 public:
  // Parses and compiles one map text; the parsed map comes back so callers can point at its cells.
  struct Compiled {
    StageMap map;
    engine::TemplateNode node;
  };
  static std::optional<Compiled> CompileText(std::string_view text, const std::string& shownName,
                                             engine::AssetProblems& problems);

  // Reads, compiles and adds one map file as a template; `shownName` names it in problems ("stages/Stage_00.map").
  // The map's id must match the file name. nullptr (and the problems appended) when it has any problem.
  static engine::GameObject* LoadFile(engine::TemplateLibrary& library, const std::string& path,
                                      const std::string& shownName, engine::AssetProblems& problems);
  // Every "*.map" file directly in `folder`, in name order; returns how many were added. A missing folder adds none.
  static int LoadFolder(engine::TemplateLibrary& library, const std::string& folder, const std::string& shownPrefix,
                        engine::AssetProblems& problems);
};
