/*
 * Runs a timed search that posts the item as progress on each update until time runs out. The
 * animation flag is raised on entry and lowered on exit.
 */
#include "characters/states/ResearchItemFiniteState.h"

#include "characters/Character.h"
#include "characters/states/PlayerInput.h"

ResearchItemFiniteState::ResearchItemFiniteState(Character& owner, FiniteStateMachine& machine, float time,
                                                 engine::GameObject* item_)
    : TimerFiniteState(owner, machine, time), item(item_), OnCancel([] {}) {}

void ResearchItemFiniteState::Enter() {
  TimerFiniteState::Enter();
  character->SetAnimationBool(workingParam, true);
}

void ResearchItemFiniteState::DoUpdate() {
  TimerFiniteState::DoUpdate();
  if (!isTimeOut) Post(EventID::OnItemResearching, EventParam(item.get()));
  if (PlayerInput::IsMoving()) {
    isTimeOut = true;
    // A local copy keeps the function alive while it runs, even if the call replaces OnCancel or
    // releases this state.
    std::function<void()> cancel = OnCancel;
    if (cancel) cancel();
  }
}

void ResearchItemFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->SetAnimationBool(workingParam, false);
}
