/*
 * Holds the active clone remap in a per-thread pointer that a Scope saves and restores, so scopes
 * can nest.
 */
#include "engine/scene/Handle.h"

namespace engine {

namespace {
thread_local const CloneRemap* activeRemap = nullptr;
}

const CloneRemap* CloneRemap::active() { return activeRemap; }

CloneRemap::Scope::Scope(const CloneRemap& remap) : previous_(activeRemap) { activeRemap = &remap; }
CloneRemap::Scope::~Scope() { activeRemap = previous_; }

std::shared_ptr<LifeBlock> CloneRemap::Redirect(const std::shared_ptr<LifeBlock>& original) const {
  auto it = map_.find(original.get());
  // A block from outside the cloned subtree is kept as it is.
  return it == map_.end() ? original : it->second;
}

}  // namespace engine
