#pragma once
// Creates the services the start-up sequence drives: the language manager (loads the stored or the system language
// when the scene starts), the remote configuration wrapper, and the advert facade over the local advert network,
// with its card on screen when a player is watching (headless runs complete a shown advert after its countdown).
// Build after the interface shell: the services' messages go through its toast and popup.
#include "engine/scene/World.h"

class UIServicesSetup {
 public:
  static void Build(engine::World& world, bool headless);
};
