#pragma once
// The scene-object templates of one world by name (stage maps, NPCs, effects). Each is built once at load time as an
// inactive-in-hierarchy object under one inactive holder ("Templates"), so it gets no hooks and no scene query finds
// it; World::Instantiate copies it. One library per world (World::statics), filled at start-up outside frames.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/templates/AssetProblem.h"
#include "engine/templates/TemplateNode.h"

namespace engine {

class World;

class TemplateLibrary {
 public:
  static TemplateLibrary& Of(World& world);

  GameObject* Find(std::string_view name) const;
  // Every template, in the order they were added.
  std::vector<GameObject*> All() const;

  // Builds the node as a template, replacing one of the same name. With any problem the template is not kept (the
  // problems are appended) and nullptr is returned.
  GameObject* Add(const TemplateNode& node, const std::string& file, AssetProblems& problems);
  // Reads, builds and adds one JSON template file; `shownName` names the file in problems ("templates/Efx.json").
  GameObject* LoadJsonFile(const std::string& path, const std::string& shownName, AssetProblems& problems);
  // Every "*.json" file below `folder`, in path order; `shownPrefix` goes in front of the relative path in problems.
  // Returns how many templates were added; a missing folder adds none and is no problem.
  int LoadJsonFolder(const std::string& folder, const std::string& shownPrefix, AssetProblems& problems);

  // The inactive parent of every template (created on first use).
  GameObject& holder();
  World& world() const { return *world_; }

 private:
  World* world_ = nullptr;
  Handle<GameObject> holder_;
  std::vector<std::pair<std::string, Handle<GameObject>>> templates_;
};

}  // namespace engine
