#pragma once
// Reads a scene-object template from its JSON file form into a TemplateNode (see docs/stage-maps.md for the layout):
//   {"name": "Efx_Clean", "tag": "Untagged", "layer": "Default", "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "SpawnPoint", "enabled": true, "fields": {}}], "children": [ ...objects... ]}
// Only the layout is checked here; component types and fields are checked when the template is built.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateNode.h"

namespace engine {

class TemplateJsonReader {
 public:
  // The root's name defaults to `defaultName` (the file name without extension). Returns nothing when the text is not
  // JSON at all; otherwise the node, with every layout problem appended.
  static std::optional<TemplateNode> Parse(std::string_view text, const std::string& file,
                                           const std::string& defaultName, AssetProblems& problems);
  static TemplateNode FromJson(const nlohmann::json& root, const std::string& file, const std::string& defaultName,
                               AssetProblems& problems);
};

}  // namespace engine
