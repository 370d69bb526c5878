#pragma once
// Holds the one global game state and tells every subscriber of OnStateChanged about each change. Any code requests a
// state through the static operations; there is no transition table. The manager is a scene component; its instance,
// the subscriber list and the latest data live in the current world.
#include <cstddef>
#include <string>
#include <utility>

#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/ListenerOwner.h"

class GameStateManager : public engine::ComponentT<GameStateManager> {
 public:
  GameState current = GameState::None;
  GameState lastState = GameState::None;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static GameStateManager* instance();
  static GameState CurrentState();
  static GameState LastState();
  static bool isBusy();
  static void SetIsBusy(bool busy);
  static const EventParam& stateChangedData();

  // Subscribers are called in the order they subscribed; one that fails stops the notification for those after it.
  // Each is held by its owner, the `this` of the handler (a component, or a class owning its listeners through an
  // engine::ListenerScope), and is never called once that owner is gone or being destroyed. Subscription may be made
  // from any thread: the list is replaced as a whole under a short lock.
  template <class O>
  static void Subscribe(const O* owner, std::string key, StateDelegate fn) {
    Subscribe(engine::ListenerOwner::Of(owner), std::move(key), std::move(fn));
  }
  static void Subscribe(engine::ListenerOwner owner, std::string key, StateDelegate fn);
  template <class O>
  static void Unsubscribe(const O* owner, const std::string& key) {
    Unsubscribe(engine::ListenerOwner::Of(owner), key);
  }
  static void Unsubscribe(const engine::ListenerOwner& owner, const std::string& key);
  static size_t subscriberCount();

  static void None(const EventParam& data = {});
  static void LoadMain(const EventParam& data = {});
  // With force, first sets None (notified with the previous request's data), so a forced Idle always notifies.
  static void Idle(const EventParam& data = {}, bool force = false);
  static void LoadGame(const EventParam& data = {});
  static void Init(const EventParam& data = {});
  static void Ready(const EventParam& data = {});
  static void Play(const EventParam& data = {});
  static void Pause(const EventParam& data = {});
  static void RebornContinue(const EventParam& data = {});
  static void RebornCheckPoint(const EventParam& data = {});
  static void WaitGameOver(const EventParam& data = {});
  static void GameOver(const EventParam& data = {});
  static void WaitComplete(const EventParam& data = {});
  static void Complete(const EventParam& data = {});
  static void Restart(const EventParam& data = {});
  static void Next(const EventParam& data = {});
  static void Tutorial(const EventParam& data = {});
  static void Shop(const EventParam& data = {});
  static void Chatting(const EventParam& data = {});
  static void Voting(const EventParam& data = {});

 private:
  static void Request(GameState state, const EventParam& data);
  static void SetCurrentState(GameState state);
};
