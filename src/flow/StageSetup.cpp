#include "flow/StageSetup.h"

std::string StageSetup::Build(engine::World&, bool) { return ""; }
