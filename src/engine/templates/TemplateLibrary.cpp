/*
 * Loads templates from JSON files and keeps them by name, as built objects under one inactive
 * holder in the world. LoadJsonFolder collects the files and runs LoadJsonFile on each, which
 * reads and parses the text and passes the node to Add. Add builds it and registers it only if no
 * new problem appeared, so a faulty file leaves an earlier template of the same name in place.
 */
#include "engine/templates/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/scene/World.h"
#include "engine/storage/FileIO.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateJsonReader.h"

namespace engine {

namespace fs = std::filesystem;

TemplateLibrary& TemplateLibrary::Of(World& world) {
  TemplateLibrary& library = world.statics<TemplateLibrary>();
  // The other methods use world_ without checking it, so a library has to be obtained through Of.
  library.world_ = &world;
  return library;
}

GameObject& TemplateLibrary::holder() {
  if (!holder_) {
    GameObject& made = world_->CreateGameObject("Templates");
    // Build ends by giving a template root its own active flag, so the inactivity has to come from
    // this parent.
    made.SetActive(false);
    holder_ = made.handle();
  }
  return *holder_;
}

GameObject* TemplateLibrary::Find(std::string_view name) const {
  for (const auto& [templateName, object] : templates_)
    if (templateName == name && object) return object.get();
  return nullptr;
}

std::vector<GameObject*> TemplateLibrary::All() const {
  std::vector<GameObject*> out;
  for (const auto& entry : templates_)
    if (entry.second) out.push_back(entry.second.get());
  return out;
}

GameObject* TemplateLibrary::Add(const TemplateNode& node, const std::string& file, AssetProblems& problems) {
  // The list may already hold problems from other files, so success means that it did not grow,
  // not that it is empty.
  const size_t before = problems.size();
  GameObject& built = TemplateBuilder::Build(*world_, node, &holder(), file, problems);
  if (problems.size() != before) {
    world_->Destroy(built);  // deferred: safe whether or not a frame is running
    return nullptr;
  }
  for (auto& entry : templates_) {
    if (entry.first == node.name) {
      if (entry.second) world_->Destroy(*entry.second);
      // Replaced within its entry, so names stay unique and the template keeps its place in the
      // order All returns.
      entry.second = built.handle();
      return &built;
    }
  }
  templates_.emplace_back(node.name, built.handle());
  return &built;
}

GameObject* TemplateLibrary::LoadJsonFile(const std::string& path, const std::string& shownName,
                                          AssetProblems& problems) {
  std::string text, error;
  if (!FileIO::ReadText(path, text, &error)) {
    problems.push_back({shownName, "", "cannot be read: " + error});
    return nullptr;
  }
  const size_t before = problems.size();
  std::optional<TemplateNode> node =
      TemplateJsonReader::Parse(text, shownName, fs::path(path).stem().string(), problems);
  // A node with layout problems is not built, as it may lack the parts that could not be read.
  if (!node || problems.size() != before) return nullptr;
  return Add(*node, shownName, problems);
}

int TemplateLibrary::LoadJsonFolder(const std::string& folder, const std::string& shownPrefix,
                                    AssetProblems& problems) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration has no fixed order; sorting makes the result repeatable, and when two
  // files define the same name, the later path wins.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& file : files) {
    // With the prefix "props/", the file "a/Chest.json" below the folder is shown as
    // "props/a/Chest.json".
    const std::string shown = shownPrefix + fs::relative(file, folder, ec).generic_string();
    if (LoadJsonFile(file.string(), shown, problems)) ++added;
  }
  return added;
}

}  // namespace engine
