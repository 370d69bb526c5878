/*
 * Checks a posted payload against what its event id is meant to carry and words the difference as
 * a sentence. Fixed rules come from a switch over the ids; ids left out of it fall back to a
 * process-wide table that Declare fills at run time, guarded by a mutex. Mismatch looks up the
 * rule, tests the payload by kind and returns an empty string when it fits or when nothing has
 * been declared for the id.
 */
#include "core/EventPayload.h"

#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/Messages.h"

namespace EventPayload {
namespace {

// Declared means the type is looked up in the run-time table; the other kinds are settled by the
// fixed rules alone.
enum class Carries { Nothing, Object, ObjectOrNothing, Bool, BoxedId, Record, Declared };

struct Rule {
  Carries carries = Carries::Declared;
  // Set only for Carries::Record. It is optional because std::type_index has no default
  // constructor.
  std::optional<std::type_index> record;
  const char* name = "";
};

// The one source of Carries::Record rules, so a rule of that kind always has its type set.
template <class T>
Rule RecordRule(const char* name) {
  return {Carries::Record, std::type_index(typeid(T)), name};
}

Rule RuleFor(EventID id) {
  switch (id) {
    case EventID::OnFSMStateUpdate:
      return RecordRule<MessageFSMUpdate>("MessageFSMUpdate");
    case EventID::OnAttackTarget:
      return RecordRule<MessageAttack>("MessageAttack");
    case EventID::OnTeleport:
      return RecordRule<MessageTeleport>("MessageTeleport");
    case EventID::OnGoldSpawn:
      return RecordRule<MessageGoldSpawn>("MessageGoldSpawn");
    case EventID::OnBuffActive:
    case EventID::OnBuffUpdate:
    case EventID::OnBuffDeActive:
      return RecordRule<MessageBuff>("MessageBuff");
    case EventID::OnEnemyDie:
      return RecordRule<MessageEnemyDie>("MessageEnemyDie");
    case EventID::OnEnemyScanDie:
      return RecordRule<MessageEnemyScanDie>("MessageEnemyScanDie");
    case EventID::OnEnemyFleeInRange:
    case EventID::OnEnemyFleeOutRange:
      return RecordRule<MessageEnemyFlee>("MessageEnemyFlee");
    case EventID::OnPlayerInSide:
    case EventID::OnPlayerOutSide:
    case EventID::OnItemEnter:
    case EventID::OnItemExit:
    case EventID::OnItemResearching:
    case EventID::OnItemPickup:
    case EventID::OnEnemyScheduleFinish:
    case EventID::OnEnemyInit:
    case EventID::OnEnemyIncreaseScanView:
      return {Carries::Object, std::nullopt, "a scene object"};
    case EventID::OnUIAttackClick:
      // A null object pointer makes an empty EventParam, so it passes here but fails for ids that
      // require an object.
      return {Carries::ObjectOrNothing, std::nullopt, "a scene object or nothing"};
    case EventID::OnMapShow:
    case EventID::OnMapHide:
    case EventID::OnGoldPickup:
    case EventID::OnEnemyScheduleDone:
    case EventID::OnEnemyScanAttack:
    case EventID::OnEnemyFirstBlood:
    case EventID::None:
      return {Carries::Nothing, std::nullopt, "nothing"};
    case EventID::OnMeshTurn:
      return {Carries::Bool, std::nullopt, "a boolean"};
    case EventID::OnUICleanClick:
    case EventID::OnUIVentClick:
    case EventID::OnUILightOffClick:
    case EventID::OnUIMapClick:
    case EventID::OnUIHideClick:
    case EventID::OnUIAddTimeClick:
    case EventID::OnUIMoneyX3Click:
      return {Carries::BoxedId, std::nullopt, "its own EventID"};
    case EventID::OnFSMStateEnter:
    case EventID::OnFSMStateExit:
    case EventID::OnUISkinBuy:
    case EventID::OnUIWeaponBuy:
    case EventID::OnUIVote:
      break;
  }
  // The default rule is Declared, so an id cast from a number outside the enum also goes unchecked
  // unless someone declares it.
  return {};
}

struct DeclaredType {
  std::type_index type;
  std::string name;
};

// Function-local statics are built on first use, so the lock and the table are ready even for a
// Declare made during static initialisation.
std::mutex& DeclaredLock() {
  static std::mutex lock;
  return lock;
}
// Process-wide: payload types are facts of the code, the same in every world.
std::unordered_map<int, DeclaredType>& Declared() {
  static std::unordered_map<int, DeclaredType> declared;
  return declared;
}

bool IsObject(const EventParam& param) { return param.Is<engine::Handle<engine::GameObject>>(); }

std::string Describe(const EventParam& param) {
  if (param.empty()) return "nothing";
  if (IsObject(param)) return "a scene object";
  if (param.Is<bool>()) return "a boolean";
  if (param.Is<EventID>()) return "an EventID";
  // The type name is implementation-defined and may be mangled; it serves for reading, not for
  // comparing.
  return std::string("a value of type ") + param.value().type().name();
}

}  // namespace

// Declaring an id again replaces the earlier type. For an id with a fixed rule the entry is stored
// but never consulted.
void Declare(EventID id, std::type_index type, std::string typeName) {
  std::lock_guard<std::mutex> guard(DeclaredLock());
  Declared().insert_or_assign(static_cast<int>(id), DeclaredType{type, std::move(typeName)});
}

void Undeclare(EventID id) {
  std::lock_guard<std::mutex> guard(DeclaredLock());
  Declared().erase(static_cast<int>(id));
}

std::string Mismatch(EventID id, const EventParam& param) {
  Rule rule = RuleFor(id);
  bool ok = true;
  switch (rule.carries) {
    case Carries::Nothing:
      ok = param.empty();
      break;
    case Carries::Object:
      // Only the kind is tested: a handle whose object has since been destroyed still passes.
      // Posting OnItemPickup with nothing gives "OnItemPickup carries a scene object, posted with
      // nothing".
      ok = IsObject(param);
      break;
    case Carries::ObjectOrNothing:
      ok = param.empty() || IsObject(param);
      break;
    case Carries::Bool:
      ok = param.Is<bool>();
      break;
    case Carries::BoxedId:
      // The boxed id must equal the posted one: OnUIMapClick carrying OnUIHideClick is a mismatch
      // although the type is right.
      ok = param.Is<EventID>() && *param.As<EventID>() == id;
      break;
    case Carries::Record:
      // Types must match exactly, so a class derived from the record fails. An empty payload
      // reports the type void and fails too.
      ok = param.value().type() == *rule.record;
      break;
    case Carries::Declared: {
      // Held while the message is built as well, since it reads the entry's name, which another
      // thread could otherwise replace or erase.
      std::lock_guard<std::mutex> guard(DeclaredLock());
      auto it = Declared().find(static_cast<int>(id));
      if (it == Declared().end()) return {};  // not declared by its layer (yet): not checked
      ok = param.value().type() == it->second.type;
      if (!ok) return std::string(EventIDName(id)) + " carries " + it->second.name + ", posted with " + Describe(param);
      break;
    }
  }
  if (ok) return {};
  return std::string(EventIDName(id)) + " carries " + rule.name + ", posted with " + Describe(param);
}

}  // namespace EventPayload
