/*
 * Passes panel status changes to listeners held in the current world; a report made without a
 * world is dropped.
 */
#include "ui/PanelTrace.h"

#include "engine/scene/World.h"

PanelTrace::Listeners& PanelTrace::listeners() { return engine::World::Current().statics<Listeners>(); }

void PanelTrace::Report(const std::string& panel, UIAnimStatus status) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  Listeners& list = world->statics<Listeners>();
  if (list.size() > 0) list.Invoke(panel, status);
}
