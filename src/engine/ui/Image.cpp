#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Canvas2D.h"

namespace engine {

void Image::DescribeFields(FieldList<Image>& f) {
  f.Add<glm::vec4>("color", &Image::color)
      .Add<bool>("raycastTarget", &Image::raycastTarget)
      .Add("fillOrigin", &Image::fillOrigin)
      .Add("fillClockwise", &Image::fillClockwise)
      .Add("preserveAspect", &Image::preserveAspect)
      .Add("fillAmount", &Image::fillAmount_)
      .AddEnum("fillMethod", &Image::fillMethod,
               {{"None", FillMethod::None},
                {"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial360", FillMethod::Radial360}});
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

glm::vec2 Image::preferredSize() const {
  if (!sprite) return glm::vec2(-1.f);
  return {static_cast<float>(sprite.texture->width()) * sprite.uv.width,
          static_cast<float>(sprite.texture->height()) * sprite.uv.height};
}

void Image::Emit(Canvas2D& canvas, const UIDrawPlacement& placement) const {
  QuadStyle style;
  style.color = color * placement.tint;
  if (style.color.a <= 0.f) return;
  style.sprite = sprite;
  style.rotation = placement.rotation;
  style.pivot = placement.pivot;
  style.fill = Fill{fillMethod, fillAmount_, fillOrigin, fillClockwise};
  Rect r = placement.rect;
  if (preserveAspect && sprite) {
    glm::vec2 native = preferredSize();
    if (native.x > 0.f && native.y > 0.f && r.width > 0.f && r.height > 0.f) {
      float k = std::min(r.width / native.x, r.height / native.y);
      glm::vec2 fitted = native * k;
      glm::vec2 pivotPoint = r.min() + placement.pivot * r.size();
      glm::vec2 min = r.center() - fitted * 0.5f;
      r = {min.x, min.y, fitted.x, fitted.y};
      style.pivot = (pivotPoint - min) / fitted;  // still turns about the element's pivot
    }
  }
  canvas.DrawQuad(r, style);
}

}  // namespace engine
