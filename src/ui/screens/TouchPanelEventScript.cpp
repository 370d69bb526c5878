/*
 * Forwards pointer-down events on the panel's object as bare screen positions, and publishes the
 * panel as the shared instance only when none is published yet.
 */
#include "ui/screens/TouchPanelEventScript.h"

#include "core/ManagerInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerDownHandler.h"

TouchPanelEventScript* TouchPanelEventScript::instance() { return ManagerInstance<TouchPanelEventScript>::Get(); }

void TouchPanelEventScript::Awake() {
  if (!instance()) ManagerInstance<TouchPanelEventScript>::Publish(*this);
  engine::PointerDownHandler* handler = gameObject().GetComponent<engine::PointerDownHandler>();
  // A layout need not supply the handler; an existing one is reused so the object does not get a
  // second.
  if (!handler) handler = &gameObject().AddComponent<engine::PointerDownHandler>();
  handler->onPointerDown.AddListener(
      this, [this](const engine::PointerEventData& data) { OnPointerDownHandle.Invoke(data.position); });
}

void TouchPanelEventScript::OnDestroy() { ManagerInstance<TouchPanelEventScript>::Withdraw(*this); }
