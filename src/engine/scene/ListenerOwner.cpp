/*
 * Tells whether a listener's owner still lives: a component through its life block and destruction
 * state, a scope through its flag.
 */
#include "engine/scene/ListenerOwner.h"

#include "engine/scene/Component.h"

namespace engine {

ListenerOwner::ListenerOwner(const Component& component)
    : component_(component.lifeBlock()), identity_(component.lifeBlock().get()) {}

bool ListenerOwner::alive() const {
  if (component_) return component_->component && !component_->component->destroying();
  return scope_ && scope_->load();
}

}  // namespace engine
