/*
 * Turns event payloads and state data into JSON by testing the boxed value against the types it
 * knows. Payload handles scene objects and plain values itself and leaves the rest to Record,
 * which StateData uses as well. Record returns the fields and reports the type name separately, so
 * each caller decides whether that name is written. Null stands for whatever has no value: an
 * empty payload, an absent object or a number that is not finite.
 */
#include "app/harness/TraceJson.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "characters/Character.h"
#include "characters/FiniteState.h"
#include "core/EventID.h"
#include "core/Messages.h"
#include "data/SkinData.h"
#include "data/WeaponData.h"
#include "npc/EnemyController.h"
#include "outcome/VoteData.h"

namespace TraceJson {
namespace {

// The demangler allocates its result with malloc, hence the free deleter. When it fails, the raw
// name from type_info is used, so there is still something to write.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Normal:
      return "Normal";
    case GameMode::Gold:
      return "Gold";
    case GameMode::Crazy:
      return "Crazy";
  }
  // Reached only by a value outside the cases above, such as a number cast to the enum; the trace
  // then shows "?" instead of failing.
  return "?";
}

const char* AttackName(AttackType type) {
  switch (type) {
    case AttackType::None:
      return "None";
    case AttackType::Normal:
      return "Normal";
    case AttackType::Knife:
      return "Knife";
    case AttackType::Katana:
      return "Katana";
    case AttackType::Pistol:
      return "Pistol";
    case AttackType::Bazooka:
      return "Bazooka";
  }
  return "?";
}

const char* VoteModeName(VoteMode mode) {
  switch (mode) {
    case VoteMode::None:
      return "None";
    case VoteMode::Spin:
      return "Spin";
    case VoteMode::Voting:
      return "Voting";
  }
  return "?";
}

Json Object(const engine::GameObject* object) {
  if (!object) return nullptr;
  Json out = Json::object();
  out["name"] = object->name();
  // The key is left out for objects without the component, so its presence alone tells an NPC from
  // other objects.
  if (const EnemyController* npc = object->GetComponent<EnemyController>()) out["npc"] = npc->id;
  return out;
}
Json Object(const ObjectRef& ref) { return Object(ref.get()); }

Json Vector(const glm::vec3& v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

Json State(const FiniteState* state) {
  // The check has to come first, because the state is dereferenced below to get its type. A state
  // without a character is still written, with a null in that field.
  if (!state) return nullptr;
  Json out = Json::object();
  out["state"] = TypeName(typeid(*state));
  out["character"] = state->character ? Object(&state->character->gameObject()) : Json(nullptr);
  return out;
}

Json Item(const ItemData* item) {
  if (!item) return nullptr;
  Json out = Json::object();
  // The id and the name can each be absent on their own; the key stays with a null so that the
  // shape of an item does not vary.
  out["id"] = item->id ? Json(*item->id) : Json(nullptr);
  out["name"] = item->name ? Json(*item->name) : Json(nullptr);
  return out;
}

// The record's fields, or null when the payload is not a record this knows; `type` receives the record's name.
Json Record(const EventParam& param, std::string& type) {
  // The types are tried one after another and the first match returns. A braced list made up only
  // of pairs that start with a string becomes a JSON object, in the order written, so reordering
  // these pairs changes the text of the trace.
  if (const auto* m = param.As<MessageAttack>()) {
    type = "MessageAttack";
    return {
        {"attackType", AttackName(m->attackType)}, {"attacker", Object(m->attacker)}, {"victim", Object(m->victim)}};
  }
  if (const auto* m = param.As<MessageBuff>()) {
    type = "MessageBuff";
    return {{"eventID", EventIDName(m->eventID)},
            {"process", Number(m->process)},
            {"elapsed", Number(m->elapsed)},
            {"totalTime", Number(m->totalTime)}};
  }
  if (const auto* m = param.As<MessageEnemyDie>()) {
    type = "MessageEnemyDie";
    return {{"go", Object(m->go)}, {"attack", AttackName(m->attack)}};
  }
  if (const auto* m = param.As<MessageEnemyFlee>()) {
    type = "MessageEnemyFlee";
    return {{"target", Object(m->target)}, {"self", Object(m->self)}};
  }
  if (const auto* m = param.As<MessageEnemyScanDie>()) {
    type = "MessageEnemyScanDie";
    return {{"scanner", Object(m->scanner)}, {"victim", Object(m->victim)}, {"playerScanned", m->playerScanned}};
  }
  if (const auto* m = param.As<MessageFSMUpdate>()) {
    type = "MessageFSMUpdate";
    return {{"state", State(m->state)},
            {"process", Number(m->process)},
            {"elapsed", Number(m->elapsed)},
            {"total", Number(m->total)}};
  }
  if (const auto* m = param.As<MessageGoldSpawn>()) {
    type = "MessageGoldSpawn";
    return {{"position", Vector(m->position)}, {"velocity", Vector(m->velocity)}};
  }
  if (const auto* m = param.As<MessageTeleport>()) {
    type = "MessageTeleport";
    return {{"index", m->index}, {"position", Vector(m->position)}};
  }
  if (const auto* m = param.As<MessageGSOver>()) {
    type = "MessageGSOver";
    return {{"gameMode", ModeName(m->gameMode)}, {"eventID", EventIDName(m->eventID)}};
  }
  if (const auto* m = param.As<MessageGSReady>()) {
    type = "MessageGSReady";
    return {{"stageIndex", m->stageIndex},
            {"enemyTotal", m->enemyTotal},
            {"missionTotal", m->missionTotal},
            {"gameMode", ModeName(m->gameMode)},
            {"goldTotal", m->goldTotal}};
  }
  if (const auto* m = param.As<MessageGSVote>()) {
    type = "MessageGSVote";
    return {{"voteMode", VoteModeName(m->voteMode)}, {"reporterId", m->reporterId}, {"victim", Object(m->victim)}};
  }
  if (const auto* m = param.As<VoteData>()) {
    type = "VoteData";
    return {{"id", m->id}, {"name", m->name}};
  }
  // Here the payload is itself a pointer, so `m` points to a pointer. If the inner one is null,
  // the result is null although `type` is set, and the callers then write just the type name.
  if (const auto* m = param.As<const SkinData*>()) {
    type = "SkinData";
    return Item(*m);
  }
  if (const auto* m = param.As<const WeaponData*>()) {
    type = "WeaponData";
    return Item(*m);
  }
  if (const auto* m = param.As<const FiniteState*>()) {
    type = "FiniteState";
    return State(*m);
  }
  // No known record matched: the null result and the C++ type name together let the callers report
  // what it was.
  type = TypeName(param.value().type());
  return nullptr;
}

}  // namespace

Json Number(double value) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) return nullptr;
  // For example 1.23456789 becomes 1.234568, and -0.0000001 rounds to -0.0, which the next line
  // turns into 0.0.
  const double rounded = std::round(value * 1e6) / 1e6;
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

Json Payload(const EventParam& param) {
  if (param.empty()) return nullptr;
  if (param.Is<engine::Handle<engine::GameObject>>()) return Object(param.gameObject());
  if (const bool* b = param.As<bool>()) return *b;
  if (const EventID* id = param.As<EventID>()) return EventIDName(*id);
  if (const int* i = param.As<int>()) return *i;
  if (const float* f = param.As<float>()) return Number(*f);
  // For a known record the name in `type` is dropped and only the fields are returned. It is
  // written when there are no fields, which means an unknown type or a null data pointer.
  std::string type;
  Json fields = Record(param, type);
  if (fields.is_null()) return {{"type", type}};
  return fields;
}

// Unlike Payload, this keeps the type name beside the fields. Plain values get no branch of their
// own here, so a boxed int comes out as {"type": "int"} without its value.
Json StateData(const EventParam& data) {
  if (data.empty()) return nullptr;
  if (data.Is<engine::Handle<engine::GameObject>>())
    return {{"type", "GameObject"}, {"object", Object(data.gameObject())}};
  std::string type;
  Json fields = Record(data, type);
  Json out = {{"type", type}};
  // Null fields add nothing, leaving the type alone. The ordered JSON type keeps insertion order,
  // so "type" stays in front.
  if (fields.is_object())
    for (auto& [key, value] : fields.items()) out[key] = value;
  return out;
}

}  // namespace TraceJson
