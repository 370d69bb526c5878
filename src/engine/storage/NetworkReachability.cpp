/*
 * Keeps one reachability value per world in that world's statics, starting as local network;
 * without a current world, Set does nothing and Get answers local network.
 */
#include "engine/storage/NetworkReachability.h"

#include "engine/scene/World.h"

namespace engine {
namespace {

struct ReachabilityStatics {
  Reachability value = Reachability::ViaLocalAreaNetwork;
};

}  // namespace

Reachability NetworkReachability::Get() {
  World* world = World::CurrentOrNull();
  return world ? world->statics<ReachabilityStatics>().value : Reachability::ViaLocalAreaNetwork;
}

void NetworkReachability::Set(Reachability reachability) {
  if (World* world = World::CurrentOrNull()) world->statics<ReachabilityStatics>().value = reachability;
}

}  // namespace engine
