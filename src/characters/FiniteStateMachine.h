#pragma once
// The state machine of one character: holds the current state and swaps it. States are shared objects so that a
// controller can keep the ones it re-enters and the machine can keep a state alive while its own hooks run.
#include <memory>

class FiniteState;

class FiniteStateMachine {
 public:
  FiniteStateMachine() = default;
  // A copied character (template instance) starts with an empty machine of its own.
  FiniteStateMachine(const FiniteStateMachine&) {}
  FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

  const std::shared_ptr<FiniteState>& CurrentState() const { return currentState_; }

  // Makes `startingState` current and enters it; a state that was current is left without its exit.
  void Initialize(std::shared_ptr<FiniteState> startingState);
  // Exits the current state (if any), then enters `newState`. Changing to the current state re-enters it.
  void ChangeState(std::shared_ptr<FiniteState> newState);
  // Forgets the current state without exiting it (death, reset).
  void Clear() { currentState_.reset(); }

 private:
  std::shared_ptr<FiniteState> currentState_;
};
