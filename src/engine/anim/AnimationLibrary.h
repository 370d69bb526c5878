#pragma once
// The animation sets of one world by name, read from the animation files of the assets folder at start-up
// ("animations/Crewmate.json" gives the set "Crewmate"). One library per world (World::statics); sets are immutable
// once added, and ClipPlayer components play them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSet.h"
#include "engine/templates/AssetProblem.h"

namespace engine {

class World;

class AnimationLibrary {
 public:
  static AnimationLibrary& Of(World& world);

  // nullptr when there is no set of that name.
  const AnimationSet* Find(std::string_view name) const;
  int size() const { return static_cast<int>(sets_.size()); }

  // Keeps the set, replacing one of the same name; the kept set stays where it is while the library lives.
  const AnimationSet& Add(AnimationSet set);
  // Every "*.json" file directly in `folder`, in name order, shown as `shownPrefix` + file name in problems. A file
  // with problems is left out. Returns how many sets were added; a missing folder adds none.
  int LoadFolder(const std::string& folder, const std::string& shownPrefix, AssetProblems& problems);

 private:
  std::vector<std::shared_ptr<const AnimationSet>> sets_;
};

}  // namespace engine
