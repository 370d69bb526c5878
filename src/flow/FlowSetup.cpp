#include "flow/FlowSetup.h"

std::string FlowSetup::Build(engine::World&, bool) { return ""; }
