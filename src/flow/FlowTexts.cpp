#include "flow/FlowTexts.h"

std::vector<HudText> FlowTexts::All() { return {Loading, Processing}; }
