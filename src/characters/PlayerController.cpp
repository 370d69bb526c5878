/*
 * Runs the player as one state machine whose states report their end through callbacks wired here
 * to the next ChangeTo, usually back to standing. DoLoad builds the lasting states and has to run
 * first; ResetAll then builds the attack for the current weapon and returns the player to the
 * start point. Events keep targetInRange up to date, and an attack click, whether from the UI or
 * posted here, stores its victim in target. The attacking state later calls OnAttack, which
 * reports the hit and clears target again. Trips and chest searches get fresh states when they
 * start, because their destination or chest is fixed at construction.
 */
#include "characters/PlayerController.h"

#include <stdexcept>

#include "characters/Direction.h"
#include "characters/InputManager.h"
#include "characters/states/JumpInFiniteState.h"
#include "characters/states/JumpOutFiniteState.h"
#include "characters/states/PlayerInput.h"
#include "characters/states/TeleportingInFiniteState.h"
#include "characters/states/TeleportingOutFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/WeaponData.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"

namespace {
// Subscribe and Unsubscribe have to use the same key, or the touch handler would outlive
// OnDisable.
constexpr const char* kTouchUpKey = "PlayerController.OnTouchUp";
constexpr const char* kEnemyLayerName = "Enemy";
}  // namespace

// The states are constructed with a reference to their character, so sharing them would let a copy
// drive the original. The copy has no states until its own DoLoad and ResetAll, and its enemyLayer
// stays -1 until Awake.
PlayerController::PlayerController(const PlayerController& other)
    : CharacterT<PlayerController>(other),
      maxSpeed(other.maxSpeed),
      attackDashTime(other.attackDashTime),
      teleportMoveTime(other.teleportMoveTime),
      researchTime(other.researchTime),
      victoryGroup(other.victoryGroup),
      hiddenObj(other.hiddenObj) {}

// The strings are the names under which the JSON values reach the members, so changing one cuts
// existing data off from its member.
void PlayerController::DescribeFields(engine::FieldList<PlayerController>& f) {
  f.Add("maxSpeed", &PlayerController::maxSpeed)
      .Add("attackDashTime", &PlayerController::attackDashTime)
      .Add("teleportMoveTime", &PlayerController::teleportMoveTime)
      .Add("researchTime", &PlayerController::researchTime)
      .AddCustom("victoryGroup", [](PlayerController& p,
                                    const nlohmann::json& v) { return engine::TemplateRefs::Read(v, p.victoryGroup); })
      .AddCustom("hiddenObj", [](PlayerController& p,
                                 const nlohmann::json& v) { return engine::TemplateRefs::Read(v, p.hiddenObj); })
      .AddCustom("rigid",
                 [](PlayerController& p, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, p.rigid); })
      .AddCustom("anim",
                 [](PlayerController& p, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, p.anim); });
}

void PlayerController::Awake() {
  Character::Awake();
  // IsAttackable compares against this index, so it has to be set before the first target is
  // judged.
  enemyLayer = world().layers().Define(kEnemyLayerName);
}

void PlayerController::OnEnable() {
  RegisterListeners(true);
  if (victoryGroup) victoryGroup->SetActive(false);
}

void PlayerController::OnDisable() { RegisterListeners(false); }

// One table serves both directions, so a handler added here is registered and removed alike.
void PlayerController::RegisterListeners(bool on) {
  using Handler = void (PlayerController::*)(const EventParam&);
  const std::pair<EventID, Handler> handlers[] = {
      {EventID::OnUIAttackClick, &PlayerController::OnUIAttackClick},
      {EventID::OnEnemyScanDie, &PlayerController::OnEnemyScanDie},
      {EventID::OnPlayerInSide, &PlayerController::OnPlayerInSide},
      {EventID::OnPlayerOutSide, &PlayerController::OnPlayerOutSide},
      {EventID::OnEnemyDie, &PlayerController::OnEnemyDie},
      {EventID::OnItemEnter, &PlayerController::OnItemEnter},
      {EventID::OnBuffActive, &PlayerController::OnBuffActive},
      {EventID::OnBuffUpdate, &PlayerController::OnBuffUpdate},
      {EventID::OnBuffDeActive, &PlayerController::OnBuffDeActive},
  };
  for (const auto& [id, handler] : handlers) {
    if (on)
      EventDispatcherExtension::RegisterListener(*this, id, EventCallback::Of(this, handler));
    else
      EventDispatcherExtension::RemoveListener(*this, id, EventCallback::Of(this, handler));
  }
  // Unsubscribing happens only while this object's own world is the current one; with no world or
  // another one current, the touch subscription is left alone.
  if (on)
    InputManager::OnTouchUp().Subscribe(this, kTouchUpKey, [this] { OnTouchUp(); });
  else if (engine::World* w = engine::World::CurrentOrNull(); w == &world())
    InputManager::OnTouchUp().Unsubscribe(this, kTouchUpKey);
}

// --- operations of the stage controller ----------------------------------------------------------------------------

void PlayerController::DoLoad() {
  // The attack state is absent here because it depends on the weapon; until ResetAll builds it,
  // attack clicks are ignored.
  standingState = std::make_shared<PlayerStandingFiniteState>(*this, fsm);
  waitingState = std::make_shared<WaitingFiniteState>(*this, fsm, kWaitAfterReset);
  waitingState->OnDone = [this] { ChangeTo(standingState); };
  victoryState = std::make_shared<VictoryFiniteState>(*this, fsm);
  ejectState = std::make_shared<EjectFiniteState>(*this, fsm);
  // The height of -1 tells the scare state not to turn the player.
  scareState = std::make_shared<ScareFiniteState>(*this, fsm, glm::vec3(0.f, -1.f, 0.f));
  useItemState = std::make_shared<UseItemFiniteState>(*this, fsm);
  useItemState->OnDone = [this] { ChangeTo(standingState); };
  hideState = std::make_shared<HideFiniteState>(*this, fsm);
  hideState->OnDone = [this] { ChangeTo(standingState); };
  fsm.Initialize(standingState);
}

// Without a weapon the attack runs on default AttackData, so attackingState can be built in either
// case.
AttackData PlayerController::CurrentAttackData() const {
  if (std::shared_ptr<WeaponData> weapon = DataManager::CurrentWeapon()) return weapon->attackData;
  return AttackData{};
}

void PlayerController::ResetAll() {
  ResetMoveParams();
  targetInRange.clear();
  // Rebuilt on every reset, so a weapon changed since the last one brings its own type, timing and
  // speed.
  attackingState = std::make_shared<AttackingFiniteState>(*this, fsm, CurrentAttackData());
  attackingState->OnDone = [this] { ChangeTo(standingState); };
  attackingState->OnAttack = [this](AttackType kind) { OnAttack(kind); };
  if (anim) anim->ResetAll();
  if (victoryGroup) victoryGroup->SetActive(false);
  // This has to precede JumpTo, whose CanTravel check accepts only standing and waiting; a reset
  // out of the victory pose would otherwise get no jump.
  if (waitingState) ChangeTo(waitingState);
  engine::TweenManager& tweens = world().tweens();
  // Ends a dash or turn still running on the body before new tweens start, as both would write the
  // same transform.
  tweens.KillTarget(tf);
  const glm::vec3 position = tf->position();
  // Height is left out of the distance: (2, 5, 2) is 2.83 from the start and slides, while (3, 0,
  // 1) is 3.16 away and jumps.
  if (glm::length(glm::vec2(position.x, position.z)) > kResetSlideLimit) {
    JumpTo(glm::vec3(0.f));
  } else {
    engine::Transform* body = tf;
    tweens
        .To([body] { return body->localPosition(); }, [body](glm::vec3 p) { body->SetLocalPosition(p); },
            glm::vec3(0.f), kResetMoveTime)
        .SetTarget(body)
        .SetLink(gameObject().handle());
  }
  // The delay equals the slide time, so a sliding player moves during the first 0.5 s and turns
  // during the next 0.5 s.
  TurnTo(glm::vec3(0.f, -180.f, 0.f), kTurnTime, {});
  if (hiddenObj) hiddenObj->gameObject().SetActive(false);
}

// The turn itself takes kTurnTime whatever the angle; delay only shifts its start. Setting the
// body as the tween's target is what lets ResetAll find and kill it.
void PlayerController::TurnTo(glm::vec3 eulerDegrees, float delay, std::function<void()> onDone) {
  engine::Transform* body = tf;
  engine::Tween turn =
      world()
          .tweens()
          .To([body] { return body->localRotation(); }, [body](glm::quat q) { body->SetLocalRotation(q); },
              glm::quat(glm::radians(eulerDegrees)), kTurnTime)
          .SetDelay(delay)
          .SetTarget(body)
          .SetLink(gameObject().handle());
  if (onDone) turn.OnComplete(std::move(onDone));
}

void PlayerController::Victory() {
  ChangeTo(victoryState);
  // The victory group appears when the turn completes, 0.5 s after the state change, not together
  // with it.
  TurnTo(glm::vec3(0.f, -180.f, 0.f), 0.f, [this] {
    if (victoryGroup) victoryGroup->SetActive(true);
  });
}

void PlayerController::Eject() { ChangeTo(ejectState); }

void PlayerController::Scare() { ChangeTo(scareState); }

void PlayerController::UseItem() { ChangeTo(useItemState); }

void PlayerController::CancelAttack() {
  // Goes by the type of the current state rather than by attackingState, so a preview attack is
  // cancelled too. In other states nothing happens.
  if (auto* attacking = dynamic_cast<AttackingFiniteState*>(CurrentState())) attacking->Cancel();
}

bool PlayerController::CanTravel() const {
  FiniteState* current = CurrentState();
  return current && (dynamic_cast<PlayerStandingFiniteState*>(current) || dynamic_cast<WaitingFiniteState*>(current));
}

// A refused trip returns without calling onDone, so a caller can't count on the callback to learn
// that the trip ended.
void PlayerController::TeleportTo(glm::vec3 destination, std::function<void()> onDone) {
  if (!CanTravel()) return;
  auto in = std::make_shared<TeleportingInFiniteState>(*this, fsm, teleportMoveTime, destination);
  auto out = std::make_shared<TeleportingOutFiniteState>(*this, fsm);
  // The second half owns nothing of the first: the first holds the second through its callback only.
  in->OnDone = [this, out] { ChangeTo(out); };
  out->OnDone = [this, done = std::move(onDone)] {
    // The caller's callback runs while the arrival state is still current; standing follows only
    // after it returns.
    if (done) done();
    ChangeTo(standingState);
  };
  ChangeTo(in);
}

// Same chain as a vent trip, but the take-off is named out and the landing in. The take-off's
// callback keeps the landing state alive until it is needed.
void PlayerController::JumpTo(glm::vec3 destination) {
  if (!CanTravel()) return;
  auto out = std::make_shared<JumpOutFiniteState>(*this, fsm, teleportMoveTime, destination);
  auto in = std::make_shared<JumpInFiniteState>(*this, fsm);
  out->OnDone = [this, in] { ChangeTo(in); };
  in->OnDone = [this] { ChangeTo(standingState); };
  ChangeTo(out);
}

// --- the weapon, moving and the disguise ---------------------------------------------------------------------------

void PlayerController::DoPreviewAttack(const AttackData& attackData) { StartRoutine(DoPreview(attackData)); }

// The data is taken by value because the routine resumes after the caller has returned, when a
// reference could be dangling.
engine::Routine PlayerController::DoPreview(AttackData attackData) {
  // With no target the preview neither turns the player toward a victim nor hits one.
  target.reset();
  TriggerAnimation(AttackingFiniteState::interuptAttackParam);
  // The interrupt trigger needs a frame to act, since entering the new attack resets that same
  // trigger.
  co_await engine::EndOfFrame{};
  auto preview = std::make_shared<AttackingFiniteState>(*this, fsm, attackData);
  // The preview ends in the wait state, whose own callback then leads back to standing.
  preview->OnDone = [this] { ChangeTo(waitingState); };
  ChangeTo(preview);
}

// The handle is resolved on each call, so a victim destroyed during the attack just leaves the
// facing as it is.
void PlayerController::LookAtTarget() {
  if (engine::GameObject* victim = target.get())
    tf->SetForward(Direction::Flat(victim->transform().position() - tf->position()));
}

void PlayerController::OnAttack(AttackType attackType) {
  engine::GameObject* victim = target.get();
  if (!victim) return;
  MessageAttack message;
  message.attackType = attackType;
  message.attacker = gameObject().handle();
  message.victim = victim->handle();
  // Cleared before posting, so listeners already find no target and a further hit without a new
  // click posts nothing.
  target.reset();
  EventDispatcherExtension::PostEvent(*this, EventID::OnAttackTarget, message);
}

void PlayerController::Move(float speed, glm::vec3 direction) {
  if (rigid) {
    velocity = rigid->velocity();
    // The vertical velocity is kept so that falling goes on while steering. With maxSpeed 5, speed
    // 0.5, direction (1, 0, 0) and a fall of -2, the body gets (2.5, -2, 0).
    rigid->SetVelocity(glm::vec3(0.f, velocity.y, 0.f) + direction * speed * maxSpeed);
  }
  // Very short directions leave the facing alone, as they give no dependable heading.
  if (glm::length(direction) > kTurnDirectionMin) tf->SetForward(direction);
  SetAnimationFloat(speedParam, speed);
}

void PlayerController::GoToPoint(glm::vec3 /*destination*/) {
  throw std::logic_error("PlayerController.GoToPoint: not implemented");
}

// The model and the prop holder are switched in opposite directions. Which prop shows was settled
// earlier by OnBuffActive.
void PlayerController::DoHidden(bool active) {
  TurnMesh(!active);
  if (!hiddenObj) return;
  hiddenObj->gameObject().SetActive(active);
  if (active) {
    hiddenObj->SetLocalPosition(glm::vec3(0.f, 1.f, 0.f));
    hiddenObj->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  }
}

// --- events ---------------------------------------------------------------------------------------------------------

void PlayerController::OnUIAttackClick(const EventParam& param) {
  // A click during an attack is dropped, so a running attack is neither restarted nor given
  // another victim.
  if (dynamic_cast<AttackingFiniteState*>(CurrentState())) return;
  engine::GameObject* victim = param.gameObject();
  if (!victim || !attackingState) return;
  // Set before the state change, because the attacking state turns toward target and hits it.
  target = victim->handle();
  ChangeTo(attackingState);

  const glm::vec3 p = tf->position();
  const glm::vec3 t = victim->transform().position();
  engine::NavMeshHit hit;
  // The dash aims three quarters of the way: with the victim 4 units off, the sample lies at 3 and
  // leaves a gap of 1. Without walkable ground within 0.2 of it there is no dash, but the attack
  // goes on.
  if (!engine::NavMesh::SamplePosition(p + (t - p) * kDashSampleFraction, kDashSampleRadius, hit)) return;
  // The comparison relies on the order of the AttackType values: those after Katana attack from
  // where the player stands. Moving an enumerator changes who dashes.
  if (Direction::FlatDistance(p, hit.position) > kDashMinDistance &&
      static_cast<int>(attackingState->attackType) <= static_cast<int>(AttackType::Katana))
    DashToward(hit.position);
  tf->SetForward(Direction::Normalized(t - tf->position()));
}

// The end point is fixed at the start and does not follow the victim. The time is fixed too, so 3
// units in the default 0.25 s means 12 units per second.
void PlayerController::DashToward(glm::vec3 point) {
  engine::Transform* body = tf;
  world()
      .tweens()
      .To([body] { return body->position(); }, [body](glm::vec3 p) { body->SetPosition(p); }, point, attackDashTime)
      .SetTarget(body)
      .SetLink(gameObject().handle())
      .OnComplete([this] { ResetMoveParams(); });
}

void PlayerController::OnEnemyScanDie(const EventParam&) { CancelAttack(); }

void PlayerController::OnPlayerInSide(const EventParam& param) {
  engine::GameObject* npc = param.gameObject();
  if (!npc || GameStateManager::CurrentState() != GameState::Play) return;
  FiniteState* current = CurrentState();
  // NPCs met during an attack, a trip or a wait are not listed by that event.
  if (!current || (current != standingState.get() && current != hideState.get())) return;
  bool listed = false;
  for (const auto& entry : targetInRange) listed = listed || entry.get() == npc;
  if (!listed) targetInRange.push_back(npc->handle());
  // Posting the button's own event sends automatic attacks through the same checks as a click.
  if (PlayerInput::AutoKillInRange() == 2 && IsAttackable(*npc))
    EventDispatcherExtension::PostEvent(*this, EventID::OnUIAttackClick, EventParam(npc));
}

// Entries whose object is gone are dropped along the way; a null npc removes only those.
void PlayerController::RemoveTarget(const engine::GameObject* npc) {
  std::erase_if(targetInRange,
                [npc](const engine::Handle<engine::GameObject>& entry) { return !entry || entry.get() == npc; });
}

void PlayerController::OnPlayerOutSide(const EventParam& param) {
  if (engine::GameObject* npc = param.gameObject()) RemoveTarget(npc);
}

void PlayerController::OnEnemyDie(const EventParam& param) {
  if (const MessageEnemyDie* die = param.As<MessageEnemyDie>(); die && die->go) RemoveTarget(die->go.get());
}

void PlayerController::OnTouchUp() {
  if (GameStateManager::CurrentState() != GameState::Play || !IsStanding()) return;
  if (PlayerInput::AutoKillInRange() != 1) return;
  // The loop below dereferences the entries unchecked and depends on this purge.
  RemoveTarget(nullptr);  // entries destroyed since they were listed
  if (targetInRange.empty()) return;
  const glm::vec3 p = tf->position();
  engine::GameObject* nearest = nullptr;
  float best = 0.f;
  for (const auto& entry : targetInRange) {
    const float d = Direction::FlatDistance(p, entry->transform().position());
    // Distances of 2, 1.5 and 1.5 pick the second entry.
    if (!nearest || d < best) {  // ties: the one entered first
      nearest = entry.get();
      best = d;
    }
  }
  // If the nearest is no longer on the enemy layer, this release attacks nobody; dropping it lets
  // the next release consider the others.
  if (IsAttackable(*nearest))
    EventDispatcherExtension::PostEvent(*this, EventID::OnUIAttackClick, EventParam(nearest));
  else
    RemoveTarget(nearest);
}

void PlayerController::OnItemEnter(const EventParam& param) {
  engine::GameObject* chest = param.gameObject();
  // A joystick speed of exactly 0.15 counts as neither moving nor standing still, so it starts no
  // search.
  if (!chest || !IsStanding() || !PlayerInput::IsStandingStill()) return;
  auto search = std::make_shared<ResearchItemFiniteState>(*this, fsm, researchTime, chest);
  // The callbacks hold a handle instead of the pointer, because the chest may be destroyed while
  // the search runs.
  engine::Handle<engine::GameObject> item = chest->handle();
  search->OnDone = [this, item] {
    EventDispatcherExtension::PostEvent(*this, EventID::OnItemPickup, EventParam(item.get()));
    ChangeTo(standingState);
  };
  search->OnCancel = [this, item] {
    EventDispatcherExtension::PostEvent(*this, EventID::OnItemExit, EventParam(item.get()));
    ChangeTo(standingState);
  };
  researchItemState = search;
  ChangeTo(search);
}

namespace {
// The buff events carry different buffs; the handlers below act only on the one started by the
// hide click.
bool IsHideBuff(const EventParam& param) {
  const MessageBuff* buff = param.As<MessageBuff>();
  return buff && buff->eventID == EventID::OnUIHideClick;
}
}  // namespace

void PlayerController::OnBuffActive(const EventParam& param) {
  if (!IsHideBuff(param) || !hiddenObj) return;
  const int n = hiddenObj->childCount();
  if (n <= 0) return;
  const UserData* user = DataManager::UserData();
  // Wraps any stored index into 0..n-1, negative ones included: with 4 props, 6 gives 2 and -1
  // gives 3.
  const int chosen = ((user ? user->buffHideIndex : 0) % n + n) % n;
  for (int i = 0; i < n; ++i) hiddenObj->GetChild(i).gameObject().SetActive(i == chosen);
}

void PlayerController::OnBuffUpdate(const EventParam& param) {
  if (!IsHideBuff(param)) return;
  // As updates keep coming, a player who moved out of the disguise gets it back on standing still
  // again.
  if (IsStanding() && PlayerInput::IsStandingStill()) ChangeTo(hideState);
}

void PlayerController::OnBuffDeActive(const EventParam& param) {
  if (!IsHideBuff(param)) return;
  // Cancelling in another state would fire the hide state's callback and force the player into
  // standing.
  if (hideState && CurrentState() == hideState.get()) hideState->Cancel();
}
