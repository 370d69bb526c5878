/*
 * Switches the player's capsule collider on and off as the player's state machine and the game
 * state change. State events arrive for any character and are filtered by owner. Entering a state
 * sets the exposure afresh, while updates of the standing state can only switch it on. The killed
 * flag links the two: a death sets it, and leaving Play and Pause clears it.
 */
#include "npc/AttackTrigger.h"

#include "characters/Character.h"
#include "characters/FiniteState.h"
#include "characters/states/AttackingFiniteState.h"
#include "characters/states/PlayerStandingFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/GameConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRefs.h"
#include "npc/NpcConfig.h"
#include "npc/SightLine.h"

namespace {
const char* const kStateKey = "AttackTrigger";
}

void AttackTrigger::Awake() {
  // Values set by the template win; the searches fill in just what was left unset.
  if (!character) character = gameObject().GetComponentInParent<Character>();
  if (!capCollider)
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
      if (c->gameObject().CompareTag(SightLine::kImpostorTag)) {
        capCollider = c;
        break;
      }
}

void AttackTrigger::OnEnable() {
  // Starts hidden whatever the collider's authored setting, until a state event says otherwise.
  Expose(false);
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyDie,
                                             EventCallback::Of(this, &AttackTrigger::OnEnemyDie));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnFSMStateEnter,
                                             EventCallback::Of(this, &AttackTrigger::OnFSMStateEnter));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnFSMStateUpdate,
                                             EventCallback::Of(this, &AttackTrigger::OnFSMStateUpdate));
  GameStateManager::Subscribe(this, kStateKey,
                              [this](GameState current, GameState, const EventParam&) { OnStateChanged(current); });
}

void AttackTrigger::OnDisable() {
  // Each removal names the same object and method as its registration in OnEnable; a listener
  // added there needs its counterpart here.
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyDie,
                                           EventCallback::Of(this, &AttackTrigger::OnEnemyDie));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnFSMStateEnter,
                                           EventCallback::Of(this, &AttackTrigger::OnFSMStateEnter));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnFSMStateUpdate,
                                           EventCallback::Of(this, &AttackTrigger::OnFSMStateUpdate));
  GameStateManager::Unsubscribe(this, kStateKey);
}

void AttackTrigger::Expose(bool on) {
  if (!capCollider) return;
  // The update handler asks for exposure again on every standing update, so the collider is
  // touched only on a real change.
  if (capCollider->enabled() != on) capCollider->SetEnabled(on);
  // A capsule on an object of its own may be authored inactive; it is the collider that says whether it is seen.
  engine::GameObject& holder = capCollider->gameObject();
  // Turning off disables the collider alone and leaves its holder active. This component's own
  // object is left out, since its activity is not this method's to decide.
  if (on && &holder != &gameObject() && !holder.activeSelf()) holder.SetActive(true);
}

bool AttackTrigger::Mine(const FiniteState* state) const {
  return state && character && state->character == character.get();
}

void AttackTrigger::OnStateChanged(GameState current) {
  // Pause keeps both the exposure and the mark, so pausing in the middle of an attack changes
  // nothing.
  if (current == GameState::Play || current == GameState::Pause) return;
  Expose(false);
  killed = false;
}

void AttackTrigger::OnEnemyDie() {
  // Any death counts, an ejection included, since the message is not looked at. The collider is
  // not touched here: the mark takes effect at the player's next attack or standing update.
  if (NpcConfig::Get().becomeKiller == 1) killed = true;
}

void AttackTrigger::OnFSMStateEnter(const EventParam& param) {
  const FiniteState* state = FiniteState::FromEvent(param);
  if (!Mine(state)) return;
  if (dynamic_cast<const AttackingFiniteState*>(state))
    Expose(killed || NpcConfig::Get().canKillFront() == 0);
  else
    Expose(false);
}

void AttackTrigger::OnFSMStateUpdate(const EventParam& param) {
  const MessageFSMUpdate* update = param.As<MessageFSMUpdate>();
  // Entering the standing state has just hidden the capsule, so a known killer is exposed again
  // from the first update on. This also covers a death that happens while the player is already
  // standing.
  if (killed && update && Mine(update->state) && dynamic_cast<const PlayerStandingFiniteState*>(update->state))
    Expose(true);
}

void AttackTrigger::DescribeFields(engine::FieldList<AttackTrigger>& f) {
  f.AddCustom("character",
              [](AttackTrigger& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.character); });
  f.AddCustom("capCollider",
              [](AttackTrigger& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.capCollider); });
}
