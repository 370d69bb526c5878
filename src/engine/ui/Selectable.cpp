/*
 * Decides whether a widget may be used and turns that answer, with its press count, into a tint or
 * a scale.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Leaves pressCount_ at zero, so a clone made while a finger holds the source starts unpressed. A
// new setting must be added to this list by hand or clones lose it.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      interactable(other.interactable),
      transition(other.transition),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      pressedScale(other.pressedScale) {}

void Selectable::Awake() { RectTransform::Of(gameObject()); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectAt(gameObject()).interactable;
}

Graphic* Selectable::resolvedTargetGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

glm::vec4 Selectable::FeedbackTint(bool usable) const {
  if (transition != Transition::ColorTint) return glm::vec4(1.f);
  // Disabled wins over pressed, so a widget switched off under a finger turns to its disabled
  // colour at once.
  if (!usable) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

float Selectable::FeedbackScale(bool usable) const {
  return transition == Transition::Scale && isPressed() && usable ? pressedScale : 1.f;
}

}  // namespace engine
