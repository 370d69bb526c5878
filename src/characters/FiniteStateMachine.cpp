#include "characters/FiniteStateMachine.h"

#include "characters/FiniteState.h"

void FiniteStateMachine::Initialize(std::shared_ptr<FiniteState> startingState) {
  currentState_ = std::move(startingState);
  // Held locally: a listener of the entry may already change the state again.
  if (std::shared_ptr<FiniteState> entering = currentState_) entering->Enter();
}

void FiniteStateMachine::ChangeState(std::shared_ptr<FiniteState> newState) {
  if (std::shared_ptr<FiniteState> leaving = currentState_) leaving->Exit();
  currentState_ = std::move(newState);
  if (std::shared_ptr<FiniteState> entering = currentState_) entering->Enter();
}
