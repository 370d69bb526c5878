/*
 * Runs a gold keeper's route as a ring of states and breaks into it for fear and flight.
 * InitSchedule links each state's completion to the next one, and the closing wait starts the ring
 * again from its front. Deaths and flee requests arrive as events, and each handler compares the
 * named object with its own before acting.
 */
#include "npc/GoldKeeperController.h"

#include "characters/WaitingFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"
#include "npc/EnemyStandingFiniteState.h"

namespace {
constexpr float kRouteWait = 1.f;  // seconds
}

void GoldKeeperController::OnEnable() {
  EnemyController::OnEnable();
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyFleeInRange,
                                             EventCallback::Of(this, &GoldKeeperController::OnEnemyFleeInRange));
}

void GoldKeeperController::OnDisable() {
  EnemyController::OnDisable();
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyFleeInRange,
                                           EventCallback::Of(this, &GoldKeeperController::OnEnemyFleeInRange));
}

std::shared_ptr<FiniteState> GoldKeeperController::BuildFinish() {
  auto state = std::make_shared<WaitingFiniteState>(*this, fsm, kRouteWait);
  // Looks at allStates when the wait ends, not when it is built, because this state is made once
  // while InitSchedule fills the chain later.
  state->OnDone = [this] {
    if (!allStates.empty()) fsm.Initialize(allStates.front());
  };
  return state;
}

void GoldKeeperController::InitSchedule(const std::vector<engine::Handle<SchedulePoint>>& points) {
  EnemyController::InitSchedule(points);
  allStates.push_back(std::make_shared<WaitingFiniteState>(*this, fsm, kRouteWait));
  for (const auto& point : points) {
    if (!point) continue;
    allStates.push_back(std::make_shared<EnemyStandingFiniteState>(*this, fsm, point->transform().position()));
    if (world().random().Value() < waitRateAfterMove)
      allStates.push_back(std::make_shared<WaitingFiniteState>(*this, fsm, kRouteWait));
  }
  allStates.push_back(finish);
  // The last state is left out so that finish keeps the handler that restarts the route. Points A
  // and B without drawn pauses give wait, A, B, finish, and three links.
  for (size_t i = 0; i + 1 < allStates.size(); ++i) {
    std::shared_ptr<FiniteState> next = allStates[i + 1];
    allStates[i]->OnDone = [this, next] { fsm.ChangeState(next); };
  }
}

void GoldKeeperController::OnEnemyDieHandle(const EventParam& param) {
  const MessageEnemyDie* message = param.As<MessageEnemyDie>();
  if (!message) return;
  if (message->go.get() == &gameObject()) {
    engine::Random& random = world().random();
    for (int drop = 0; drop < 2; ++drop) {
      const float a = static_cast<float>(random.Range(-2, 3));
      const float b = static_cast<float>(random.Range(-2, 3));
      EventDispatcherExtension::PostEvent(
          *this, EventID::OnGoldSpawn,
          MessageGoldSpawn{transform().position() + glm::vec3(0.f, kGoldDropHeight, 0.f),
                           glm::vec3(a, kGoldDropUpSpeed, b)});
    }
    return;
  }
  // A death of another NPC frightens this keeper only if it came from an attack.
  if (isDead || message->attack == AttackType::None) return;
  fsm.ChangeState(BuildFear(true));
  // Adds up over several kills: at the default 0.5, a base speed of 4 becomes 6, then 8.
  DoChangeSpeed(offetSpeedWhenFear);
}

void GoldKeeperController::OnEnemyFleeInRange(const EventParam& param) {
  const MessageEnemyFlee* message = param.As<MessageEnemyFlee>();
  // A set flee means a flight is already running, so repeated requests neither restart it nor
  // replace the state to return to.
  if (!message || isDead || GameStateManager::CurrentState() != GameState::Play ||
      message->self.get() != &gameObject() || !CurrentState() || flee)
    return;
  std::shared_ptr<FiniteState> back = fsm.CurrentState();
  flee = std::make_shared<FleeFiniteState>(*this, fsm, kFleeTime, message->target.get());
  flee->OnDone = [this, back] {
    // Cleared before returning, so the next request can start a new flight.
    flee.reset();
    ReturnTo(back);
  };
  fsm.ChangeState(flee);
}

void GoldKeeperController::ResetAll() {
  EnemyController::ResetAll();
  // A keeper reset in mid-flight would otherwise ignore later flee requests.
  flee.reset();
}
