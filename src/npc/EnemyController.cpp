/*
 * Holds what NPCs share: their life from Init through death to reuse, their speed, and the way
 * back after an interruption. Events lead to DoHit or to speed changes, and game state changes
 * start or resume the chain of states that a subclass puts in allStates. Every death sets isDead
 * before it is announced, and most handlers test that flag first. ResetAll undoes the effects of a
 * death, so one object can be used again.
 */
#include "npc/EnemyController.h"

#include <algorithm>
#include <stdexcept>

#include "characters/ScareFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "core/ObjectPool.h"
#include "engine/render/ModelView.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "npc/DieFiniteState.h"
#include "npc/FearFiniteState.h"

namespace {
void SetLayerInSubtree(engine::Transform& root, int layer) {
  root.gameObject().SetLayer(layer);
  for (engine::Transform* child : root.children()) SetLayerInSubtree(*child, layer);
}
}  // namespace

// Lists the copied fields by hand, so a new setting has to be added here or copies start with its
// default. allStates and finish are not in the list, because states are built with a reference to
// their owner; Awake and InitSchedule make them for the copy.
EnemyController::EnemyController(const EnemyController& other)
    : Character(other),
      id(other.id),
      isHiddenDead(other.isHiddenDead),
      rend(other.rend),
      agent(other.agent),
      agentSpeed(other.agentSpeed),
      dieGroup(other.dieGroup),
      dieObjNormal(other.dieObjNormal),
      dieObjGun(other.dieObjGun),
      dieObjBazooka(other.dieObjBazooka),
      walkParticle(other.walkParticle),
      miniMap(other.miniMap),
      schedules(other.schedules),
      offetSpeedWhenLightOff(other.offetSpeedWhenLightOff),
      offetSpeedWhenFear(other.offetSpeedWhenFear) {}

void EnemyController::Awake() {
  Character::Awake();
  // The model's parts are built when its object wakes, which comes after this one's.
  if (auto* view = anim ? anim->gameObject().GetComponent<engine::ModelView>() : nullptr) view->EnsureBuilt();
  if (anim) rend = anim->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  // The authored speed is kept as the base for later changes and for ResetAll, since agent->speed
  // itself is altered during play.
  if (agent) agentSpeed = agent->speed;
  // Called here and not in the constructor, where a subclass's override would not yet be reached.
  finish = BuildFinish();
}

std::string EnemyController::ListenerKey() const { return "EnemyController"; }

void EnemyController::OnEnable() {
  EventDispatcherExtension::RegisterListener(*this, EventID::OnAttackTarget,
                                             EventCallback::Of(this, &EnemyController::OnAttackTarget));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnUILightOffClick,
                                             EventCallback::Of(this, &EnemyController::OnLightOff));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyDie,
                                             EventCallback::Of(this, &EnemyController::OnEnemyDieHandle));
  GameStateManager::Subscribe(this, ListenerKey(), [this](GameState current, GameState last, const EventParam&) {
    OnStateChanged(current, last);
  });
}

void EnemyController::OnDisable() {
  EventDispatcherExtension::RemoveListener(*this, EventID::OnAttackTarget,
                                           EventCallback::Of(this, &EnemyController::OnAttackTarget));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnUILightOffClick,
                                           EventCallback::Of(this, &EnemyController::OnLightOff));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyDie,
                                           EventCallback::Of(this, &EnemyController::OnEnemyDieHandle));
  GameStateManager::Unsubscribe(this, ListenerKey());
}

void EnemyController::Init(glm::vec3 position) {
  ResetAll();
  // The agent is off while the object jumps to its new place, so it does not treat the jump as
  // movement or pull the object back. Height is dropped: (3, 1.5, 7) becomes (3, 0, 7).
  if (agent) agent->SetEnabled(false);
  transform().SetPosition({position.x, 0.f, position.z});
  // A state remembered from the previous use must not be resumed after a vote in this one.
  lastState.reset();
  if (agent) agent->SetEnabled(true);
  EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyInit, EventParam(gameObject()));
}

void EnemyController::InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points) {
  // Kept besides the states so that another crewmate can take the schedule over after a death.
  schedules = points;
  allStates.clear();
}

void EnemyController::DoHit(AttackType attackType) {
  if (isDead) return;
  ResetMoveParams();
  // Set before the event goes out, so this NPC's own death listener ignores it and a second hit
  // ends at the test above.
  isDead = true;
  SetBodyLayer(DIE_LAYER);
  if (agent) agent->isStopped = true;
  fsm.ChangeState(std::make_shared<DieFiniteState>(*this, fsm, DieType::NORMAL));
  ShowBody(attackType);
  fsm.Clear();
  // Posted last: listeners find the body shown, the layer changed and the state machine empty.
  EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyDie, MessageEnemyDie{gameObject().handle(), attackType});
}

void EnemyController::ShowBody(AttackType attackType) {
  // A model on the NPC's own object is left on, since switching it off would take the whole NPC
  // and its body objects with it.
  if (anim && &anim->gameObject() != &gameObject()) anim->gameObject().SetActive(false);
  if (dieObjNormal) dieObjNormal->SetActive(true);
  // The weapon's object is added to the normal body, not shown in its place.
  if (attackType == AttackType::Bazooka && dieObjBazooka) dieObjBazooka->SetActive(true);
  if (attackType == AttackType::Pistol && dieObjGun) dieObjGun->SetActive(true);
  if (walkParticle) walkParticle->SetActive(false);
  if (miniMap) miniMap->SetActive(false);
}

void EnemyController::DoHidden() {
  isHiddenDead = true;
  SetBodyLayer(DIE_HIDDEN_LAYER);
  // The flag and the layer change at once, even without a dieGroup; only the sinking needs one,
  // and it starts after kHideDelay.
  if (!dieGroup) return;
  engine::Transform* group = dieGroup.get();
  world()
      .tweens()
      .To([group] { return group->localPosition().y; },
          [group](float y) {
            glm::vec3 p = group->localPosition();
            group->SetLocalPosition({p.x, y, p.z});
          },
          kHideDepth, kHideDuration)
      .SetDelay(kHideDelay)
      .SetTarget(group)
      .SetLink(dieGroup);
}

void EnemyController::DoEjected() {
  if (isDead) return;
  isDead = true;
  isHiddenDead = true;
  allStates.clear();
  fsm.Clear();
  // Posted before the object goes back to the pool, so listeners still get it in use. Type None
  // tells them that nobody was attacked.
  EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyDie,
                                      MessageEnemyDie{gameObject().handle(), AttackType::None});
  ObjectPool::Recycle(&gameObject());
}

void EnemyController::DoChangeSpeed(float offset) {
  if (!agent) return;
  // Offsets are shares of the base speed and add up: with a base of 4 and an offset of -0.25 the
  // speed goes to 3, then to 2 on a second call. The lower limit keeps repeated slowdowns from
  // stopping or reversing the NPC.
  agent->speed = std::max(agent->speed + agentSpeed * offset, agentSpeed * kMinSpeedShare);
}

void EnemyController::ResetMoveParams() {
  Character::ResetMoveParams();
  if (agent) agent->isStopped = true;
}

void EnemyController::GoToPoint(glm::vec3 destination) {
  Character::GoToPoint(destination);
  if (!agent) return;
  // ResetMoveParams leaves the agent stopped, so it must be released before a new destination has
  // any effect.
  agent->isStopped = false;
  agent->SetDestination(destination);
  SetAnimationFloat(speedParam, glm::length(agent->velocity()));
}

void EnemyController::Move(float, glm::vec3) { throw std::logic_error("not implemented"); }

void EnemyController::ResetAll() {
  ResetMoveParams();
  fsm.Clear();
  if (agent) agent->speed = agentSpeed;
  SetBodyLayer(ENEMY_LAYER);
  if (anim && &anim->gameObject() != &gameObject()) anim->gameObject().SetActive(true);
  for (const auto& body : {dieObjNormal, dieObjGun, dieObjBazooka})
    if (body) body->SetActive(false);
  if (walkParticle) walkParticle->SetActive(true);
  if (miniMap) miniMap->SetActive(true);
  isDead = false;
  isHiddenDead = false;
  if (dieGroup) {
    // A sinking tween still waiting or running would pull the group down again after it is put
    // back to zero.
    world().tweens().KillTarget(dieGroup.get());
    dieGroup->SetLocalPosition(glm::vec3(0.f));
  }
}

void EnemyController::SetBodyLayer(const char* layerName) {
  const int layer = world().layers().NameToLayer(layerName);
  // An unknown layer name changes nothing. Otherwise the NPC's own object and everything under
  // dieGroup change, while its other children keep their layers.
  if (layer < 0) return;
  gameObject().SetLayer(layer);
  if (dieGroup) SetLayerInSubtree(*dieGroup, layer);
}

void EnemyController::ReturnTo(const std::shared_ptr<FiniteState>& state) {
  // With nothing to return to, the chain starts again from its first state; with no chain either,
  // the current state stays.
  if (state)
    fsm.ChangeState(state);
  else if (!allStates.empty())
    fsm.Initialize(allStates.front());
}

std::shared_ptr<FiniteState> EnemyController::ResumableState() const {
  const std::shared_ptr<FiniteState>& current = fsm.CurrentState();
  // Fear on top of fear hands on the first one's target: an NPC frightened twice while working
  // goes back to work, not to the earlier fear.
  if (auto* fear = dynamic_cast<FearFiniteState*>(current.get())) return fear->returnState;
  // A scared NPC stares until something moves it on; what it did before the scare is already in lastState.
  if (dynamic_cast<ScareFiniteState*>(current.get())) return lastState;
  return current;
}

std::shared_ptr<FiniteState> EnemyController::BuildFear(bool returnWhenDone) {
  auto fear = std::make_shared<FearFiniteState>(*this, fsm);
  // Read while the interrupted state is still current, so call this before changing state. Without
  // returnWhenDone no callback is set, and the caller decides what ends the fear.
  fear->returnState = ResumableState();
  if (returnWhenDone) {
    FearFiniteState* raw = fear.get();
    fear->OnDone = [this, raw] { ReturnTo(raw->returnState); };
  }
  return fear;
}

void EnemyController::OnStateChanged(GameState current, GameState last) {
  if (current != GameState::Play || isDead) return;
  // After a vote the animator is reset and the remembered state resumes; after Ready the chain
  // begins. Coming back from Pause matches neither case, so the running state simply goes on.
  if (last == GameState::Voting) {
    ResetTriggerAnimation({resetParam});
    TriggerAnimation(resetParam);
    if (lastState) fsm.ChangeState(lastState);
  } else if (last == GameState::Ready) {
    if (!allStates.empty()) fsm.Initialize(allStates.front());
  }
}

void EnemyController::OnAttackTarget(const EventParam& param) {
  const MessageAttack* attack = param.As<MessageAttack>();
  // The message reaches every enabled NPC, and the victim alone reacts.
  if (attack && attack->victim.get() == &gameObject()) DoHit(attack->attackType);
}

void EnemyController::OnLightOff() {
  if (!isDead) DoChangeSpeed(offetSpeedWhenLightOff);
}
