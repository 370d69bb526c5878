/*
 * Hands a sound event to the listeners kept in the current world; without a world or a listener
 * the report is dropped before an event is built.
 */
#include "audio/SoundTrace.h"

#include "engine/scene/World.h"

SoundTrace::Listeners& SoundTrace::listeners() { return engine::World::Current().statics<Listeners>(); }

void SoundTrace::Report(SoundTraceKind kind, std::string name, SoundTraceOutcome outcome) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  Listeners& list = world->statics<Listeners>();
  if (list.size() == 0) return;
  list.Invoke(SoundTraceEvent{kind, std::move(name), outcome});
}
