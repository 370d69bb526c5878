/*
 * Keeps one count of open player scopes per world, so an inner scope closing leaves the mark up
 * until the outermost ends.
 */
#include "ui/UserAction.h"

#include "engine/scene/World.h"

namespace {
struct Depth {
  int value = 0;
};
}  // namespace

UserAction::Scope::Scope(bool byPlayer) : counted_(byPlayer && engine::World::CurrentOrNull()) {
  if (counted_) ++engine::World::Current().statics<Depth>().value;
}

UserAction::Scope::~Scope() {
  // The world can be gone by now, and an uncounted scope must not decrement.
  if (counted_ && engine::World::CurrentOrNull()) --engine::World::Current().statics<Depth>().value;
}

bool UserAction::active() {
  engine::World* world = engine::World::CurrentOrNull();
  return world && world->statics<Depth>().value > 0;
}

std::function<void()> UserAction::Bind(std::function<void()> listener) {
  return [listener = std::move(listener)] {
    Scope scope;
    if (listener) listener();
  };
}
