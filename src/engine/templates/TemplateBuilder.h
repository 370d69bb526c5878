#pragma once
// Turns a TemplateNode tree into scene objects through the ComponentRegistry: components by type name, their fields
// from JSON, object paths resolved once the tree exists. Runs at load time (start-up, asset checks), outside frames.
// The objects get no hooks while they are built: the root stays inactive until everything is set.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateNode.h"

namespace engine {

class World;

class TemplateBuilder {
 public:
  // Builds `node` under `parent` (nullptr: the scene root) and returns its root. Every problem is appended, naming
  // `file`, the object path and the component field; the objects are built even then, so the caller decides.
  static GameObject& Build(World& world, const TemplateNode& node, GameObject* parent, const std::string& file,
                           AssetProblems& problems, const ComponentRegistry& registry = ComponentRegistry::Instance());
};

}  // namespace engine
