#pragma once
// The UI components of one object by role, found in one sweep over its components: its rectangle, and the first
// enabled fade group, graphic, widget, layout group, layout element, touch handler and canvas (an object carries at
// most one of each that counts). Used by the layout pass, layout groups and hit testing.
namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class PointerDownHandler;
class RectTransform;
class Selectable;

struct UIParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  LayoutGroup* layout = nullptr;
  LayoutElement* element = nullptr;
  PointerDownHandler* pointerDown = nullptr;

  static UIParts Of(const GameObject& object);
};

}  // namespace engine
