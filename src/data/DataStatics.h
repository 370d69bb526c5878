#pragma once
// The data layer's "static" state lives in the current world (so each test and each run starts fresh). Code that
// runs with no world at all (tools such as `save show`, the fuzzer) gets one process-wide instance instead.
#include "engine/scene/World.h"

template <class T>
T& DataStatics() {
  if (engine::World* world = engine::World::CurrentOrNull()) return world->statics<T>();
  static T withoutWorld;
  return withoutWorld;
}
