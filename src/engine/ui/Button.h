#pragma once
// A push button: runs its click listeners when a finger goes down and lifts over it (or when code presses it), as
// long as it is interactable. Screens add listeners when they wire themselves and remove them all before rewiring.
#include "engine/scene/FieldList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // A press as a finger makes it: does nothing (false) unless the button is interactable.
  bool Press();
  void OnPointerClick(const PointerEventData& data) override;

  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Button>(*this); }
  static void DescribeFields(FieldList<Button>& f);
};

}  // namespace engine
