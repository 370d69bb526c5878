/*
 * Sorts an object's components into one pointer per UI role. uiKind() chooses the slot and stands
 * for the type, so one dynamic_cast per component is enough and the rest are static casts; a class
 * that reports the wrong kind would break them.
 */
#include "engine/ui/UIParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// A disabled component leaves the slot free for a later enabled one of the same role.
template <class T>
void Keep(T*& slot, UIBehaviour* b) {
  if (!slot && b->enabled()) slot = static_cast<T*>(b);
}
}  // namespace

UIParts UIParts::Of(const GameObject& object) {
  UIParts p;
  for (const auto& c : object.components()) {
    auto* b = dynamic_cast<UIBehaviour*>(c.get());
    if (!b) continue;
    switch (b->uiKind()) {
      case UIKind::Rect:
        // Unlike the other roles, the rectangle is taken even when disabled.
        if (!p.rect) p.rect = static_cast<RectTransform*>(b);
        break;
      case UIKind::Canvas:
        Keep(p.canvas, b);
        break;
      case UIKind::Group:
        Keep(p.group, b);
        break;
      case UIKind::Graphic:
        Keep(p.graphic, b);
        break;
      case UIKind::Selectable:
        Keep(p.selectable, b);
        break;
      case UIKind::Layout:
        Keep(p.layout, b);
        break;
      case UIKind::LayoutElement:
        Keep(p.element, b);
        break;
      case UIKind::PointerDown:
        Keep(p.pointerDown, b);
        break;
    }
  }
  return p;
}

}  // namespace engine
