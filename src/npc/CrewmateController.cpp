/*
 * Runs a crewmate as a chain of states, each starting the next through its OnDone callback. Deaths
 * and sightings break into the chain with fear, scare or a walk to a body; the state to come back
 * to is remembered before the switch. isTaskDone and isFindingDead decide whether news of a death
 * frightens the crewmate or sends it walking. Taking over a dead crewmate's schedule builds a new
 * chain with the same methods.
 */
#include "npc/CrewmateController.h"

#include "characters/ScareFiniteState.h"
#include "characters/WaitingFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "data/GameConfig.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"
#include "npc/EnemyStandingFiniteState.h"
#include "npc/FearFiniteState.h"
#include "npc/NpcConfig.h"
#include "npc/WorkingFiniteState.h"

namespace {
constexpr float kChainWait = 1.f;  // seconds of waiting at the start and the end of a chain
}

void CrewmateController::OnEnable() {
  // The base class registers the death listener too. It is a virtual method, so OnEnemyDieHandle
  // of this class receives it and must not be registered a second time here.
  EnemyController::OnEnable();
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyFirstBlood,
                                             EventCallback::Of(this, &CrewmateController::OnFirstBlood));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyScanDie,
                                             EventCallback::Of(this, &CrewmateController::OnEnemyScanDie));
}

void CrewmateController::OnDisable() {
  EnemyController::OnDisable();
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyFirstBlood,
                                           EventCallback::Of(this, &CrewmateController::OnFirstBlood));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyScanDie,
                                           EventCallback::Of(this, &CrewmateController::OnEnemyScanDie));
}

std::shared_ptr<FiniteState> CrewmateController::BuildFinish() {
  auto state = std::make_shared<WaitingFiniteState>(*this, fsm, kChainWait);
  // The base's Awake calls this once and the state is reused as the last link of every chain.
  // InitSchedule never overwrites this callback, because its linking loop stops before the last
  // state.
  state->OnDone = [this] { OnChainFinished(); };
  return state;
}

void CrewmateController::InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points) {
  // Stores the points and empties allStates, so it has to run before the first state is added.
  EnemyController::InitSchedule(points);
  allStates.push_back(std::make_shared<WaitingFiniteState>(*this, fsm, kChainWait));
  for (const auto& point : points) {
    // A point that no longer exists is skipped without breaking the chain. One that is neither
    // WORK nor WAIT adds just the walk.
    if (!point) continue;
    allStates.push_back(std::make_shared<EnemyStandingFiniteState>(*this, fsm, point->transform().position()));
    if (point->scheduleType == ScheduleType::WORK)
      allStates.push_back(std::make_shared<WorkingFiniteState>(*this, fsm, point->time, point->workType));
    else if (point->scheduleType == ScheduleType::WAIT)
      allStates.push_back(std::make_shared<WaitingFiniteState>(*this, fsm, point->time));
  }
  allStates.push_back(finish);
  // A single WORK point gives four states (wait, walk, work, finish) and three links. Each link
  // holds its successor by shared pointer, so a running chain stays alive even if allStates is
  // cleared.
  for (size_t i = 0; i + 1 < allStates.size(); ++i) {
    const bool working = dynamic_cast<WorkingFiniteState*>(allStates[i].get()) != nullptr;
    std::shared_ptr<FiniteState> next = allStates[i + 1];
    allStates[i]->OnDone = [this, working, next] {
      // Posted for finished work alone, not for walks or waits, and before the next state begins.
      if (working) EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyScheduleDone);
      fsm.ChangeState(next);
    };
  }
}

void CrewmateController::OnChainFinished() {
  // Set first, and kept during a schedule taken over later: with searchDeadAfterDone 1, further
  // deaths then lead to a walk instead of fear.
  isTaskDone = true;
  if (NpcConfig::Get().searchDeadAfterDone() == 1 && !isFindingDead && !deads.empty()) {
    isFindingDead = true;
    const auto pick = static_cast<size_t>(world().random().Range(0, static_cast<int>(deads.size())));
    if (engine::GameObject* body = deads[pick].get()) GoToFindDeadBody(*body);
  }
  EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyScheduleFinish, EventParam(gameObject()));
}

void CrewmateController::GoToFindDeadBody(engine::GameObject& body) {
  auto walk = std::make_shared<EnemyStandingFiniteState>(*this, fsm, body.transform().position());
  // Kept as a handle because the body may be gone by the time the walk ends; it is tested again on
  // arrival.
  engine::Handle<CrewmateController> victim = body.GetComponent<CrewmateController>();
  walk->OnDone = [this, victim] {
    if (!victim) return;
    // Cleared before the new chain starts, so that the end of that chain can send this crewmate to
    // a body again.
    isFindingDead = false;
    InitSchedule(victim->schedules);
    // A crewmate's chain has at least its first and last wait, so front() is valid even when the
    // victim had no points.
    fsm.Initialize(allStates.front());
  };
  fsm.ChangeState(walk);
}

void CrewmateController::OnEnemyDieHandle(const EventParam& param) {
  const MessageEnemyDie* message = param.As<MessageEnemyDie>();
  if (!message || isDead || message->go.get() == &gameObject()) return;
  if (NpcConfig::Get().searchDeadAfterDone() != 1 || !isTaskDone) {
    deads.push_back(message->go);
    // An ejection has attack type None: the body is remembered but causes no fear. After a kill
    // the fear returns to the interrupted state by itself.
    if (message->attack != AttackType::None) fsm.ChangeState(BuildFear(true));
  } else if (!isFindingDead) {
    isFindingDead = true;
    if (engine::GameObject* body = message->go.get()) GoToFindDeadBody(*body);
  }
}

void CrewmateController::OnEnemyScanDie(const EventParam& param) {
  const MessageEnemyScanDie* message = param.As<MessageEnemyScanDie>();
  if (!message || isDead) return;
  // Must be read before any ChangeState below, which would replace the state to be resumed. The
  // base uses it when play continues after voting.
  lastState = ResumableState();
  const bool isScanner = message->scanner.get() == &gameObject();
  FiniteState* current = CurrentState();
  if (NpcConfig::Get().becomeKiller == 1) {
    if (!isScanner) return;
    if (message->playerScanned) {
      fsm.ChangeState(BuildFear(false));
      return;
    }
    // A crewmate already afraid or scared is left as it is, so repeated sightings of a body do not
    // restart the reaction.
    if (dynamic_cast<FearFiniteState*>(current) || dynamic_cast<ScareFiniteState*>(current)) return;
    std::shared_ptr<FiniteState> fear = BuildFear(false);
    // BuildFear always makes a FearFiniteState, so the cast holds. The callback keeps a raw
    // pointer because the state owns the callback; a shared one would keep the state alive
    // forever.
    FearFiniteState* raw = static_cast<FearFiniteState*>(fear.get());
    fear->OnDone = [this, raw] {
      EventDispatcherExtension::PostEvent(*this, EventID::OnEnemyIncreaseScanView, EventParam(gameObject()));
      ReturnTo(raw->returnState);
    };
    fsm.ChangeState(fear);
    return;
  }
  if (!isScanner) {
    fsm.ChangeState(BuildFear(false));
    // Stopped after the change, so that nothing done by the switch leaves the agent walking.
    if (agent) agent->isStopped = true;
  } else if (message->playerScanned) {
    fsm.ChangeState(BuildFear(false));
  } else {
    const engine::GameObject* victim = message->victim.get();
    // If the victim is already gone, the crewmate's own position stands in for it.
    const glm::vec3 at = victim ? victim->transform().position() : transform().position();
    fsm.ChangeState(std::make_shared<ScareFiniteState>(*this, fsm, at));
  }
}

void CrewmateController::OnFirstBlood() {
  // Adds to a light-off change already in force; ResetAll takes both back.
  if (!isDead) DoChangeSpeed(offetSpeedWhenFear);
}

void CrewmateController::ResetAll() {
  EnemyController::ResetAll();
  deads.clear();
  isTaskDone = false;
  isFindingDead = false;
}
