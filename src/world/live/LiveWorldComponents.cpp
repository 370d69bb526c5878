#include "world/live/LiveWorldComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterLiveWorldComponents() {}
