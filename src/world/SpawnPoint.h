#pragma once
// An empty marker: the gold container's drop positions are the SpawnPoint objects below it. No behaviour.
#include "engine/scene/Component.h"

class SpawnPoint : public engine::ComponentT<SpawnPoint> {};
