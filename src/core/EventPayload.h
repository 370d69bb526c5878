#pragma once
// What each event id carries, so a mismatched post is found where it is made (a listener's As<T>() would only read
// nothing). Debug builds check every post against this table; ids whose payload type belongs to a later layer (the
// character states, catalogue entries, vote rows) are declared by that layer through Declare.
#include <string>
#include <typeindex>

#include "core/EventID.h"
#include "core/EventParam.h"

namespace EventPayload {

// Empty when the payload is what the id carries, else a sentence naming both.
std::string Mismatch(EventID id, const EventParam& param);

// The payload type of an id that carries a record of a later layer (as posted: `const SkinData*` for a pointer).
void Declare(EventID id, std::type_index type, std::string typeName);
template <class T>
void Declare(EventID id, std::string typeName) {
  Declare(id, std::type_index(typeid(T)), std::move(typeName));
}

// Back to unchecked (tests that declare a stand-in type).
void Undeclare(EventID id);

}  // namespace EventPayload
