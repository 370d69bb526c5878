/*
 * Keeps a world's models in a plain list that Find searches from the front. LoadFolder fills it by
 * passing each file to ModelReader and each good result to Add.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/render/ModelReader.h"
#include "engine/scene/World.h"

namespace engine {

namespace fs = std::filesystem;

ModelLibrary& ModelLibrary::Of(World& world) { return world.statics<ModelLibrary>(); }

const ModelDefinition* ModelLibrary::Find(std::string_view name) const {
  for (const auto& m : models_)
    if (m->name == name) return m.get();
  return nullptr;
}

std::vector<std::string> ModelLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& m : models_) out.push_back(m->name);
  return out;
}

const ModelDefinition& ModelLibrary::Add(ModelDefinition model) {
  auto kept = std::make_shared<const ModelDefinition>(std::move(model));
  // A replacement takes over the old slot, which keeps the order of names(). The library lets go
  // of the old model here, so a pointer from an earlier Find must not be used afterwards.
  for (auto& m : models_)
    if (m->name == kept->name) return *(m = std::move(kept));
  models_.push_back(std::move(kept));
  return *models_.back();
}

int ModelLibrary::LoadFolder(const std::string& folder, const std::string& shownPrefix, AssetProblems& problems) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<fs::path> files;
  // The error_code overloads end the listing on an error instead of throwing; files found until
  // then are still loaded.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified, so sorting makes the load order repeatable.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& file : files)
    if (auto model = ModelReader::Load(file.string(), shownPrefix + file.filename().string(), problems)) {
      Add(std::move(*model));
      ++added;
    }
  return added;
}

}  // namespace engine
