#pragma once
// Reads a model file (docs/models.md) into a ModelDefinition, checking every field: each mistake becomes one
// AssetProblem naming the file and the field ("parts[2].shape"), all of them in one pass, and a model with any
// problem is not returned. Used at start-up by ModelLibrary and by the asset checker.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ModelDefinition.h"
#include "engine/templates/AssetProblem.h"

namespace engine {

class ModelReader {
 public:
  // `name` is the model's name (its file name without ".json"); `file` names the file in problems.
  static std::optional<ModelDefinition> Parse(std::string_view text, const std::string& name, const std::string& file,
                                              AssetProblems& problems);
  // Reads the file at `path`; the model is named after the file.
  static std::optional<ModelDefinition> Load(const std::string& path, const std::string& file, AssetProblems& problems);
};

}  // namespace engine
