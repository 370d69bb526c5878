#include "core/Messages.h"

MessageFSMUpdate::MessageFSMUpdate(FiniteState* state_, float process_, float elapsed_, float total_)
    : state(state_), process(process_), elapsed(elapsed_), total(total_) {}
