/*
 * Turns each trigger entry into one OnTeleport event; it keeps no state and does not examine the
 * collider.
 */
#include "world/InteractPortal.h"

#include "core/EventDispatcher.h"
#include "core/Messages.h"
#include "engine/scene/Transform.h"

void InteractPortal::OnTriggerEnter(engine::Collider&) {
  EventDispatcherExtension::PostEvent(*this, EventID::OnTeleport,
                                      EventParam(MessageTeleport(portIndex, transform().position())));
}
