#include "outcome/ResultLayout.h"

std::string ResultLayout::Build(engine::World&, bool) { return ""; }
