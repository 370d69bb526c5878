/*
 * Builds a small world in which character code runs without a stage: a game state manager, a body
 * with a rigidbody, and an animator on a child object. State hooks can be watched in two places,
 * in the journal that ProbeState writes and on the event bus that FsmEventRecorder listens to, so
 * a test can compare both. Bus listeners are owned by a ListenerHost component created in the
 * current world, so a world must exist before a host or a recorder is made.
 */
#pragma once
// A bare character for the machine and base tests, a state that records its hook calls, and a recorder of the
// machine's bus events.
#include <functional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/FiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

// Owns test listeners: a component owns its listeners on every notification list.
class ListenerHost : public engine::ComponentT<ListenerHost> {
 public:
  static ListenerHost& Make(const char* name) {
    return engine::World::Current().CreateGameObject(name).AddComponent<ListenerHost>();
  }
};

class BareCharacter : public CharacterT<BareCharacter> {
 public:
  void Move(float speed, glm::vec3 direction) override {
    lastSpeed = speed;
    lastDirection = direction;
  }
  // Starts at -1 so that a test can tell "never called" from a stop with speed 0.
  float lastSpeed = -1.f;
  glm::vec3 lastDirection{0.f};
};

// Writes "name.Hook" into a shared journal for each hook; `onInput` / `onUpdate` run inside the hooks.
class ProbeState : public FiniteState {
 public:
  // The state joins its owner's own machine. The journal is held by reference and has to outlive
  // the state.
  ProbeState(Character& owner, std::string name_, std::vector<std::string>& journal_)
      : FiniteState(owner, owner.fsm), name(std::move(name_)), journal(journal_) {}
  void Enter() override {
    FiniteState::Enter();
    journal.push_back(name + ".Enter");
  }
  void HandleInput() override {
    // The line is written before the callback runs, so a state change made inside the callback
    // shows up after it, as in "A.HandleInput", "A.Exit", "B.Enter".
    journal.push_back(name + ".HandleInput");
    if (onInput) onInput();
  }
  void DoUpdate() override {
    journal.push_back(name + ".DoUpdate");
    if (onUpdate) onUpdate();
  }
  void DoFixedUpdate() override { journal.push_back(name + ".DoFixedUpdate"); }
  void Exit() override {
    FiniteState::Exit();
    journal.push_back(name + ".Exit");
  }
  bool RunsWhileStageResets() const override { return runsWhileResetting; }

  std::string name;
  std::vector<std::string>& journal;
  std::function<void()> onInput, onUpdate;
  bool runsWhileResetting = false;
};

// Records OnFSMStateEnter / Exit (the state) and OnFSMStateUpdate (the message) in order.
class FsmEventRecorder {
 public:
  struct Entry {
    EventID id;
    const FiniteState* state;
    MessageFSMUpdate update;
  };
  FsmEventRecorder() : host(ListenerHost::Make("FsmEvents")) {
    // The id's number, as text, serves as the listener's name. The callback captures this, so the
    // recorder must stay where it was built until it is destroyed.
    for (EventID id : {EventID::OnFSMStateEnter, EventID::OnFSMStateUpdate, EventID::OnFSMStateExit})
      EventDispatcher::Instance()->RegisterListener(id,
                                                    EventCallback(&host, std::to_string(static_cast<int>(id)),
                                                                  [this, id](const EventParam& p) { Record(id, p); }));
  }
  ~FsmEventRecorder() {
    // The bus may be gone before the recorder, in which case there is nothing to remove. The
    // removal passes no function, so host and name must be the same as at registration.
    if (EventDispatcher* bus = EventDispatcher::InstanceIfExists())
      for (EventID id : {EventID::OnFSMStateEnter, EventID::OnFSMStateUpdate, EventID::OnFSMStateExit})
        bus->RemoveListener(id, EventCallback(&host, std::to_string(static_cast<int>(id)), nullptr));
  }
  std::vector<Entry> Of(EventID id) const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
      if (e.id == id) out.push_back(e);
    return out;
  }
  std::vector<Entry> entries;

 private:
  ListenerHost& host;
  void Record(EventID id, const EventParam& p) {
    // Update events carry a message that holds the state; for the other payloads the state is read
    // from the event itself and the update part stays at its defaults.
    if (const MessageFSMUpdate* m = p.As<MessageFSMUpdate>())
      entries.push_back({id, m->state, *m});
    else
      entries.push_back({id, FiniteState::FromEvent(p), {}});
  }
};

class CharacterWorldTest : public WorldTest {
 protected:
  // The order matters: the character looks for its rigidbody and its animator when it is created,
  // so both exist before BareCharacter is added. Gravity is off because there is no floor to stand
  // on.
  CharacterWorldTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::GameObject& body = Make("Character");
    rigidbody = &body.AddComponent<engine::Rigidbody>();
    rigidbody->SetUseGravity(false);
    animator = &Make("Model", &body).AddComponent<engine::Animator>();
    character = &body.AddComponent<BareCharacter>();
  }
  engine::Rigidbody* rigidbody = nullptr;
  engine::Animator* animator = nullptr;
  BareCharacter* character = nullptr;
};
