/*
 * Keeps one timer's state and posts its start, progress and end through EventDispatcher, or posts
 * nothing when there is no dispatcher.
 */
#include "world/live/BuffData.h"

#include "core/EventDispatcher.h"
#include "core/Messages.h"

namespace {
void Announce(EventID id, const MessageBuff& message) {
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id, EventParam(message));
}
}  // namespace

void BuffData::Acite() {
  active = true;
  elapsed = 0.f;
  MessageBuff message;
  message.eventID = eventOn;
  Announce(EventID::OnBuffActive, message);
}

void BuffData::Deactive() {
  active = false;
  elapsed = 0.f;
  MessageBuff message;
  message.eventID = eventOn;
  Announce(EventID::OnBuffDeActive, message);
}

void BuffData::DoUpdate(float dt) {
  // Tested before the division, so a totalTime of 0 just ends the buff. With 10 s and 0.5 s steps,
  // process goes from 0 to 0.95 and the 21st call ends it.
  if (elapsed >= totalTime) {
    Deactive();
    return;
  }
  MessageBuff message;
  message.eventID = eventOn;
  message.process = elapsed / totalTime;
  message.elapsed = elapsed;
  message.totalTime = totalTime;
  Announce(EventID::OnBuffUpdate, message);
  elapsed += dt;
}
