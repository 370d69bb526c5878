#pragma once
// Base of the visible UI elements (Image, Text): a colour tint, whether the element takes part in hit testing, and
// how it draws itself into the 2D canvas at the place the UI system found for it. The state is plain data, kept
// identical headless and windowed, so tests read colours and alphas directly. One graphic per object counts.
#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas2D;
class RectTransform;

// Where and how strongly an element is drawn this frame, worked out by the UI system.
struct UIDrawPlacement {
  Rect rect;              // unrotated, in drawing space (screen pixels, or billboard pixels)
  float rotation = 0.f;   // degrees, counter-clockwise, around the pivot
  glm::vec2 pivot{0.5f};  // fraction of rect
  glm::vec2 scale{1.f};   // from canvas units to drawing pixels (texts scale their font size by y)
  glm::vec4 tint{1.f};    // press feedback and fade groups (alpha), multiplies the colour
};

class Graphic : public UIBehaviour {
 public:
  UIKind uiKind() const final { return UIKind::Graphic; }

  glm::vec4 color{1.f};       // RGBA 0..1
  bool raycastTarget = true;  // hit testing sees it (even at alpha 0)

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  RectTransform& rectTransform() const;

  // The size the element would like in a layout group (canvas units); negative: no preference.
  virtual glm::vec2 preferredSize() const { return glm::vec2(-1.f); }
  // Draws into the canvas; only called for active, enabled graphics.
  virtual void Emit(Canvas2D& canvas, const UIDrawPlacement& placement) const = 0;

  void Awake() override;
};

}  // namespace engine
