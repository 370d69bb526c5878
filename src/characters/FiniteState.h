#pragma once
// Base of every character state. A state is a plain object built by a controller for its own character; it tells
// the bus when it is entered and left (payload: the state itself, see FromEvent) and calls OnDone when finished.
#include <functional>
#include <memory>

#include "core/EventID.h"
#include "core/EventParam.h"

class Character;
class FiniteStateMachine;

class FiniteState : public std::enable_shared_from_this<FiniteState> {
 public:
  // Timings shared by the player's and the NPCs' states (seconds; the distance in world units).
  static constexpr float STOPPING_DISTANCE = 0.5f;
  static constexpr float LENGTH_ANIM_TELEPORT = 0.75f;
  static constexpr float LENGTH_ANIM_JUMP = 0.5f;
  static constexpr float LENGTH_ANIM_USE_ITEM = 1.2f;
  static constexpr float LENGTH_ANIM_FEAR = 3.2f;

  FiniteState(Character& owner, FiniteStateMachine& machine);
  virtual ~FiniteState() = default;
  FiniteState(const FiniteState&) = delete;
  FiniteState& operator=(const FiniteState&) = delete;

  // Called when the state is finished; does nothing until the controller sets it.
  std::function<void()> OnDone;
  // The owner outlives its states: they are held by its machine and its controller only.
  Character* character;
  FiniteStateMachine* finiteStateMachine;

  // Every override posts the same event first, so each entry and exit is announced exactly once.
  virtual void Enter();
  virtual void HandleInput() {}
  virtual void DoUpdate() {}
  virtual void DoFixedUpdate() {}
  virtual void Exit();

  // States that keep running while a stage is being reset (Idle, Init): the player's return jump.
  virtual bool RunsWhileStageResets() const { return false; }

  // The state carried by OnFSMStateEnter / OnFSMStateExit, or nullptr.
  static const FiniteState* FromEvent(const EventParam& param);

 protected:
  // Calls OnDone through a copy, so the callback may replace OnDone or the state itself.
  void InvokeDone();
  void Post(EventID id, const EventParam& param) const;
  void PostSelf(EventID id) const;
  float deltaTime() const;
  // Resets then sets an animator trigger, so it fires even when it was still set.
  void FireTrigger(int param) const;
  // Stops the character (its ResetMoveParams).
  void StopCharacter() const;
};
