#include "ui/screens/HudLayout.h"

std::string HudLayout::Build(engine::World&, bool) { return ""; }
