#include "outcome/VoteLayout.h"

std::string VoteLayout::Build(engine::World&, bool) { return ""; }
