/*
 * Passes a press on to the listeners and tells the caller whether it was delivered, which it isn't
 * while the component is inactive or disabled.
 */
#include "engine/ui/PointerDownHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PointerDownHandler::Awake() { RectTransform::Of(gameObject()); }

bool PointerDownHandler::PointerDown(const PointerEventData& data) {
  if (!isActiveAndEnabled()) return false;
  onPointerDown.InvokeFor("touch panel " + gameObject().name(), data);
  return true;
}

}  // namespace engine
