#pragma once
// One problem found in an authored content file: which file, where in it (a grid row and column, a line, or an object
// path with a component field) and what is wrong. Loaders collect these instead of stopping at the first one, so an
// author sees every mistake of a file in one run.
#include <string>
#include <vector>

namespace engine {

struct AssetProblem {
  std::string file;     // as shown to the author, e.g. "stages/Stage_00.map"
  std::string where;    // "row 3, column 7", "line 4", "Chest/Lid: BoxCollider.size"; may be empty
  std::string message;  // "unknown map character 'x'"

  // "file: where: message" (parts left out when empty).
  std::string Text() const {
    std::string text = file;
    if (!where.empty()) text += (text.empty() ? "" : ": ") + where;
    if (!message.empty()) text += (text.empty() ? "" : ": ") + message;
    return text;
  }
};

using AssetProblems = std::vector<AssetProblem>;

}  // namespace engine
