#pragma once
// Common base of the UI component types, so the layout pass can sort an object's components into their roles with a
// single type check each (it visits every UI object every frame). UIParts gathers them.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

enum class UIKind { Rect, Canvas, Group, Graphic, Selectable, Layout, LayoutElement, PointerDown };

class UIBehaviour : public Component {
 public:
  virtual UIKind uiKind() const = 0;

 protected:
  UIBehaviour() = default;
  UIBehaviour(const UIBehaviour& other) = default;
};

// For leaf types: the kind and the clone through the copy constructor.
template <class Derived, UIKind Kind>
class UIBehaviourT : public UIBehaviour {
 public:
  UIKind uiKind() const override { return Kind; }
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
