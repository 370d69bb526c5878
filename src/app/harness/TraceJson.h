#pragma once
// How a run's trace writes the things it reports: payloads of bus events and data of state changes as JSON values.
// Scene objects are {"name", "npc"} (the NPC's id when the object is one), destroyed ones null; a boxed EventID is its
// name; records are objects of their fields. Numbers are rounded to microseconds so that the text of a trace depends
// only on the game, never on how a float prints.
#include <nlohmann/json.hpp>

#include "core/EventParam.h"

namespace TraceJson {

using Json = nlohmann::ordered_json;

// A number as the trace writes it (rounded to 6 decimals).
Json Number(double value);
// A bus payload: null when empty, else what the value is (see above); an unknown record as {"type": its type}.
Json Payload(const EventParam& param);
// The data of a state change: null when empty, else the record with "type" first, then its fields.
Json StateData(const EventParam& data);

}  // namespace TraceJson
