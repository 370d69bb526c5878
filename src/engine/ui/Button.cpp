/*
 * Routes pointer clicks and presses from code through one interactable check before the click
 * listeners run, labelled with the object's name.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Button::DescribeFields(FieldList<Button>& f) { f.Add<bool>("interactable", &Button::interactable); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.InvokeFor("button " + gameObject().name());
  return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
