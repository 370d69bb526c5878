#pragma once
// Base of the widgets a finger presses (Button, Toggle, Slider): whether it may be used, and how it shows being
// pressed or disabled: a colour tint on its target graphic or a scale of the whole widget (drawing only: layout, hit
// testing and the Transform's scale are untouched). The UI system marks it pressed while a finger holds it and calls
// OnPointerClick when that finger lifts over it.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class Selectable : public UIBehaviour {
 public:
  enum class Transition { None, ColorTint, Scale };
  UIKind uiKind() const final { return UIKind::Selectable; }

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Handle<Graphic> targetGraphic;  // tinted by ColorTint; unset: the graphic on the same object
  glm::vec4 normalColor{1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.92f;

  // Interactable, active and enabled, and no fade group above it forbids interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressCount_ > 0; }
  Graphic* resolvedTargetGraphic() const;
  // What the feedback does to the drawing now: the tint for the target graphic and the scale about the pivot.
  glm::vec4 currentTint() const { return FeedbackTint(IsInteractable()); }
  float currentScale() const { return FeedbackScale(IsInteractable()); }
  // The same, told whether the widget may be used (the layout pass knows its fade groups already).
  glm::vec4 FeedbackTint(bool usable) const;
  float FeedbackScale(bool usable) const;

  // A finger went down on the widget and lifted over it (delivered by the UI system); code presses through Press().
  virtual void OnPointerClick(const PointerEventData& data) = 0;
  // Pointer went down on it / is dragged while held (sliders follow the finger).
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& /*data*/) {}

  // Used by the UI system.
  void AddPress() { ++pressCount_; }
  void RemovePress() {
    if (pressCount_ > 0) --pressCount_;
  }

  void Awake() override;
  void OnDisable() override { pressCount_ = 0; }

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

 private:
  int pressCount_ = 0;  // fingers holding it
};

}  // namespace engine
