#include "world/live/LiveWorldSetup.h"

std::string LiveWorldSetup::Build(engine::World&, bool) { return ""; }
