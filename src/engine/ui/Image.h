#pragma once
// A picture (or a plain colour rectangle when it has no sprite) filling its rectangle, tinted by its colour, optionally
// only partly shown: horizontal and vertical bars and radial timers set a fill method and a fill amount.
// Lives on a UI element under a canvas; drawn by the UI system in hierarchy order.
#include <string>

#include "engine/render/Fill.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct QuadStyle;

class Image : public Graphic {
 public:
  Sprite sprite;  // empty: a plain colour rectangle
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite's shape inside the rectangle instead of stretching it
  // Sliced drawing: sprite pixels at each side (left, bottom, right, top) that keep their size while the middle
  // stretches, so rounded corners stay round on any rectangle. Each border pixel covers `sliceUnitsPerPixel` canvas
  // units; borders wider than the rectangle shrink together. Ignored while a fill method is set.
  glm::vec4 sliceBorder{0.f};
  float sliceUnitsPerPixel = 1.f;

  const std::string& spriteName() const { return sprite.name; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // The sprite's size in pixels (nothing without a sprite).
  glm::vec2 preferredSize() const override;
  void Emit(Canvas2D& canvas, const UIDrawPlacement& placement) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Image>(*this); }
  static void DescribeFields(FieldList<Image>& f);

 private:
  bool EmitSliced(Canvas2D& canvas, const UIDrawPlacement& placement, const QuadStyle& style) const;

  float fillAmount_ = 1.f;
};

}  // namespace engine
