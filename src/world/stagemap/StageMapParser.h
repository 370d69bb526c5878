#pragma once
// Reads the text of a stage map file (docs/stage-maps.md): "key: value" header lines, then "grid:" and the character
// grid. Checks the syntax of every line and the characters of the grid; what the parts mean together (markers against
// header lines, walls, reachability) is StageMapCompiler's. Runs at load time and in the asset checker.
#include <optional>
#include <string>
#include <string_view>

#include "engine/templates/AssetProblem.h"
#include "world/stagemap/StageMap.h"

class StageMapParser {
 public:
  // Every problem is appended, naming `file` and the line (header) or the row and column (grid). Returns the map
  // when the text had no problem.
  static std::optional<StageMap> Parse(std::string_view text, const std::string& file, engine::AssetProblems& problems);
};
