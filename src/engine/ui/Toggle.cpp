/*
 * Holds an on/off state that a click or Press flips, and activates the graphic object to match.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Toggle::DescribeFields(FieldList<Toggle>& f) {
  f.Add<bool>("interactable", &Toggle::interactable).Add("isOn", &Toggle::isOn_);
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic.get()) g->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  // The mark is updated before listeners run, and setting the state it already has reaches
  // neither.
  ShowGraphic();
  if (notify) onValueChanged.InvokeFor("toggle " + gameObject().name(), isOn_);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnPointerClick(const PointerEventData&) { Press(); }

void Toggle::OnEnable() { ShowGraphic(); }

}  // namespace engine
