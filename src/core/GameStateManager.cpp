/*
 * Each state operation passes through Request, which stores the data and then has SetCurrentState
 * move the published manager's state and notify the subscribers. The busy flag, the latest data
 * and the subscriber list sit in the world's statics, so they outlast a manager that is destroyed
 * or replaced; the current and last state are fields of the manager itself. Without a current
 * world, queries give defaults and writes do nothing.
 */
#include "core/GameStateManager.h"

#include "core/ManagerInstance.h"
#include "engine/scene/ListenerList.h"
#include "engine/scene/World.h"

namespace {

struct StateStatics {
  bool isBusy = false;
  EventParam stateChangedData;
  engine::ListenerList<GameState, GameState, const EventParam&> subscribers;
};

// Null when no world is current, so callers test the result before using it. The statics belong to
// the world: do not keep the pointer beyond the call.
StateStatics* Statics() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->statics<StateStatics>() : nullptr;
}

}  // namespace

const char* GameStateName(GameState state) {
  // Indexed by the enum's integer value, so the order must match GameState. A new state needs its
  // name here and a higher bound in the check below; 21, for example, now gives "?".
  static const char* const names[] = {"None",         "LoadMain",   "Idle",     "LoadGame",       "Init",
                                      "Ready",        "Play",       "Pause",    "RebornContinue", "RebornCheckPoint",
                                      "WaitGameOver", "WaitReborn", "GameOver", "WaitComplete",   "Complete",
                                      "Restart",      "Next",       "Tutorial", "InShop",         "Chatting",
                                      "Voting"};
  int i = static_cast<int>(state);
  return (i >= 0 && i <= 20) ? names[i] : "?";
}

void GameStateManager::Awake() { ManagerInstance<GameStateManager>::Publish(*this); }

void GameStateManager::OnDestroy() { ManagerInstance<GameStateManager>::Withdraw(*this); }

void GameStateManager::OnApplicationPause(bool paused) { SetIsBusy(paused); }

GameStateManager* GameStateManager::instance() { return ManagerInstance<GameStateManager>::Get(); }

GameState GameStateManager::CurrentState() {
  GameStateManager* m = instance();
  return m ? m->current : GameState::None;
}

GameState GameStateManager::LastState() {
  GameStateManager* m = instance();
  return m ? m->lastState : GameState::None;
}

bool GameStateManager::isBusy() {
  StateStatics* s = Statics();
  return s && s->isBusy;
}

void GameStateManager::SetIsBusy(bool busy) {
  if (StateStatics* s = Statics()) s->isBusy = busy;
}

const EventParam& GameStateManager::stateChangedData() {
  // The function returns a reference, so the fallback must outlive the call; a static object does.
  static const EventParam empty;
  StateStatics* s = Statics();
  return s ? s->stateChangedData : empty;
}

void GameStateManager::Subscribe(engine::ListenerOwner owner, std::string key, StateDelegate fn) {
  if (StateStatics* s = Statics()) s->subscribers.Subscribe(std::move(owner), std::move(key), std::move(fn));
}

void GameStateManager::Unsubscribe(const engine::ListenerOwner& owner, const std::string& key) {
  if (StateStatics* s = Statics()) s->subscribers.Unsubscribe(owner, key);
}

size_t GameStateManager::subscriberCount() {
  StateStatics* s = Statics();
  return s ? s->subscribers.size() : 0;
}

// The data is stored before the state moves, so a handler that calls stateChangedData() already
// finds the new data. It is also stored when the state is already current, although nobody is
// notified then.
void GameStateManager::Request(GameState state, const EventParam& data) {
  if (StateStatics* s = Statics()) s->stateChangedData = data;
  SetCurrentState(state);
}

// Changes the state and notifies, using whatever data is stored at that moment. Needs both a world
// and a published manager.
void GameStateManager::SetCurrentState(GameState state) {
  StateStatics* s = Statics();
  GameStateManager* m = instance();
  if (!s || !m) return;  // the data stays stored
  // Written before the equality test, so a repeated request still alters it: after Idle to Play,
  // last is Idle; requesting Play again makes last Play too, without a notification.
  m->lastState = m->current;
  if (state == m->current) return;
  m->current = state;
  // Arguments as they stand now; a nested request made by a subscriber notifies everyone before this call goes on.
  const GameState current = m->current;
  const GameState last = m->lastState;
  // A copy, because subscribers receive a reference: a nested Request overwrites the stored data,
  // and the remaining subscribers of this round must still get the data belonging to their states.
  const EventParam data = s->stateChangedData;
  s->subscribers.Invoke(current, last, data);
}

void GameStateManager::None(const EventParam& data) { Request(GameState::None, data); }
void GameStateManager::LoadMain(const EventParam& data) { Request(GameState::LoadMain, data); }
void GameStateManager::Idle(const EventParam& data, bool force) {
  // Without this step a request for Idle while in Idle would stop at the equality test. With it,
  // subscribers see Idle to None, then None to Idle. Calling SetCurrentState directly leaves the
  // stored data alone until the Request below replaces it.
  if (force) SetCurrentState(GameState::None);
  Request(GameState::Idle, data);
}
void GameStateManager::LoadGame(const EventParam& data) { Request(GameState::LoadGame, data); }
void GameStateManager::Init(const EventParam& data) { Request(GameState::Init, data); }
void GameStateManager::Ready(const EventParam& data) { Request(GameState::Ready, data); }
void GameStateManager::Play(const EventParam& data) { Request(GameState::Play, data); }
void GameStateManager::Pause(const EventParam& data) { Request(GameState::Pause, data); }
void GameStateManager::RebornContinue(const EventParam& data) { Request(GameState::RebornContinue, data); }
void GameStateManager::RebornCheckPoint(const EventParam& data) { Request(GameState::RebornCheckPoint, data); }
void GameStateManager::WaitGameOver(const EventParam& data) { Request(GameState::WaitGameOver, data); }
void GameStateManager::GameOver(const EventParam& data) { Request(GameState::GameOver, data); }
void GameStateManager::WaitComplete(const EventParam& data) { Request(GameState::WaitComplete, data); }
void GameStateManager::Complete(const EventParam& data) { Request(GameState::Complete, data); }
void GameStateManager::Restart(const EventParam& data) { Request(GameState::Restart, data); }
void GameStateManager::Next(const EventParam& data) { Request(GameState::Next, data); }
void GameStateManager::Tutorial(const EventParam& data) { Request(GameState::Tutorial, data); }
void GameStateManager::Shop(const EventParam& data) { Request(GameState::InShop, data); }
void GameStateManager::Chatting(const EventParam& data) { Request(GameState::Chatting, data); }
void GameStateManager::Voting(const EventParam& data) { Request(GameState::Voting, data); }
