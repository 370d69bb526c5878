/*
 * Gives the states their common plumbing: entry and exit go out on the event bus with the state's
 * own pointer as payload, and small helpers reach the owner's clock, animator triggers and
 * movement. PostSelf packs the pointer and FromEvent unpacks it, so both must name the same
 * pointer type.
 */
#include "characters/FiniteState.h"

#include "characters/Character.h"
#include "core/EventDispatcher.h"
#include "engine/scene/World.h"

namespace {
const std::function<void()>& DoNothing() {
  static const std::function<void()> nothing = [] {};
  return nothing;
}
}  // namespace

FiniteState::FiniteState(Character& owner, FiniteStateMachine& machine)
    : OnDone(DoNothing()), character(&owner), finiteStateMachine(&machine) {}

void FiniteState::Enter() { PostSelf(EventID::OnFSMStateEnter); }

void FiniteState::Exit() { PostSelf(EventID::OnFSMStateExit); }

const FiniteState* FiniteState::FromEvent(const EventParam& param) {
  // The payload is itself a pointer, hence the double indirection; a payload of another kind gives
  // nullptr.
  const FiniteState* const* state = param.As<const FiniteState*>();
  return state ? *state : nullptr;
}

void FiniteState::InvokeDone() {
  std::function<void()> done = OnDone;
  if (done) done();
}

void FiniteState::Post(EventID id, const EventParam& param) const {
  // Without a dispatcher the event is dropped.
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
}

void FiniteState::PostSelf(EventID id) const { Post(id, EventParam(static_cast<const FiniteState*>(this))); }

float FiniteState::deltaTime() const { return character->world().time().deltaTime(); }

void FiniteState::FireTrigger(int param) const {
  character->ResetTriggerAnimation({param});
  character->TriggerAnimation(param);
}

void FiniteState::StopCharacter() const { character->ResetMoveParams(); }
