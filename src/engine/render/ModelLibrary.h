#pragma once
// The models of one world by name, read from the model files of the assets folder at start-up (a model file
// "models/Crewmate.json" gives the model "Crewmate"). One library per world (World::statics); models are immutable
// once added, and ModelBuilder makes scene objects from them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ModelDefinition.h"
#include "engine/templates/AssetProblem.h"

namespace engine {

class World;

class ModelLibrary {
 public:
  static ModelLibrary& Of(World& world);

  // nullptr when there is no model of that name.
  const ModelDefinition* Find(std::string_view name) const;
  std::vector<std::string> names() const;  // in the order they were added
  int size() const { return static_cast<int>(models_.size()); }

  // Keeps the model, replacing one of the same name.
  const ModelDefinition& Add(ModelDefinition model);
  // Every "*.json" file directly in `folder`, in name order; `shownPrefix` goes in front of the file name in problems
  // ("models/"). A file with problems is left out. Returns how many models were added; a missing folder adds none.
  int LoadFolder(const std::string& folder, const std::string& shownPrefix, AssetProblems& problems);

 private:
  std::vector<std::shared_ptr<const ModelDefinition>> models_;
};

}  // namespace engine
