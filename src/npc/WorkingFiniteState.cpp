/*
 * Runs a timed state tied to a place: Enter records the spot, DoUpdate lets the timer advance only
 * near it, and Exit clears the animation flag.
 */
#include "npc/WorkingFiniteState.h"

#include "characters/Character.h"
#include "npc/GroundDistance.h"

WorkingFiniteState::WorkingFiniteState(Character& owner, FiniteStateMachine& machine, float workTime,
                                       WorkType workType_)
    : TimerFiniteState(owner, machine, workTime), workType(workType_) {}

void WorkingFiniteState::Enter() {
  TimerFiniteState::Enter();
  character->SetAnimationFloat(workTypeParam, static_cast<int>(workType));
  character->SetAnimationBool(workingParam, true);
  origin = character->transform().position();
}

void WorkingFiniteState::DoUpdate() {
  if (GroundDistance(character->transform().position(), origin) <= STOPPING_DISTANCE) {
    // Clears the movement a walk back may have left before the timer goes on.
    character->ResetMoveParams();
    TimerFiniteState::DoUpdate();
  } else {
    character->GoToPoint(origin);
  }
}

void WorkingFiniteState::Exit() {
  TimerFiniteState::Exit();
  character->SetAnimationBool(workingParam, false);
}
