/*
 * Keeps a world's animation sets in a list searched by name. LoadFolder gathers the files, has
 * AnimationReader parse each one and passes the good ones to Add, which replaces or appends.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/anim/AnimationReader.h"
#include "engine/scene/World.h"

namespace engine {

AnimationLibrary& AnimationLibrary::Of(World& world) { return world.statics<AnimationLibrary>(); }

const AnimationSet* AnimationLibrary::Find(std::string_view name) const {
  auto it = std::find_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s->name == name; });
  return it == sets_.end() ? nullptr : it->get();
}

const AnimationSet& AnimationLibrary::Add(AnimationSet set) {
  auto kept = std::make_shared<const AnimationSet>(std::move(set));
  auto same = std::find_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s->name == kept->name; });
  if (same != sets_.end()) {
    *same = kept;
    return *kept;
  }
  // The vector holds pointers, so its growth does not move the sets themselves.
  return *sets_.emplace_back(std::move(kept));
}

int AnimationLibrary::LoadFolder(const std::string& folder, const std::string& shownPrefix, AssetProblems& problems) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads keep a missing folder from throwing: ec is set and the loop does not
  // start.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified; sorting makes the later file win predictably when two sets
  // share a name.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& path : files) {
    std::optional<AnimationSet> set =
        AnimationReader::Load(path.string(), shownPrefix + path.filename().string(), problems);
    if (!set) continue;
    Add(std::move(*set));
    ++added;
  }
  return added;
}

}  // namespace engine
