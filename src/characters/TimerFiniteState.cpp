/*
 * Adds up frame time from Enter on, posts progress, and ends with a single InvokeDone guarded by
 * isTimeOut.
 */
#include "characters/TimerFiniteState.h"

#include <algorithm>

#include "core/Messages.h"

TimerFiniteState::TimerFiniteState(Character& owner, FiniteStateMachine& machine, float totalTime_)
    : FiniteState(owner, machine), totalTime(totalTime_) {}

float TimerFiniteState::process() const {
  const float divisor = totalTime > 0.f ? totalTime : 1.f;
  return std::clamp(elapsedTime / divisor, 0.f, 1.f);
}

void TimerFiniteState::Enter() {
  FiniteState::Enter();
  elapsedTime = 0.f;
  isTimeOut = false;
}

void TimerFiniteState::DoUpdate() {
  if (isTimeOut) return;
  // Tested before time is added, so a total of 0 finishes on the first update without posting
  // progress.
  if (elapsedTime >= totalTime) {
    isTimeOut = true;
    InvokeDone();
    return;
  }
  Post(EventID::OnFSMStateUpdate, MessageFSMUpdate(this, process(), elapsedTime, totalTime));
  elapsedTime += deltaTime();
}
