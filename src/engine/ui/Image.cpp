/*
 * Turns an image's settings into quads on the canvas. Emit builds one style from colour, tint,
 * placement and fill, then offers it to EmitSliced, which either deals with the image itself, in
 * up to nine pieces, or declines so that Emit draws a single quad. Wherever the drawn rectangle
 * differs from the element's, the pivot is worked out again for it, so that rotation still turns
 * about the element's own pivot.
 */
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
      .Add<glm::vec4>("sliceBorder", &Image::sliceBorder)
      .Add("sliceUnitsPerPixel", &Image::sliceUnitsPerPixel)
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
  // The uv rectangle is a fraction of the texture, so a sprite with uv.width 0.25 on a texture
  // 1024 wide reports 256.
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
  // Comes before the aspect fit, so a sliced image ignores preserveAspect. True can also mean that
  // there was nothing to draw.
  if (EmitSliced(canvas, placement, style)) return;
  Rect r = placement.rect;
  if (preserveAspect && sprite) {
    glm::vec2 native = preferredSize();
    if (native.x > 0.f && native.y > 0.f && r.width > 0.f && r.height > 0.f) {
      // The smaller ratio makes both sides fit: a 200 x 100 sprite in a 100 x 100 rectangle gets k
      // = 0.5 and becomes 100 x 50, centred with 25 free below and above.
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

namespace engine {

bool Image::EmitSliced(Canvas2D& canvas, const UIDrawPlacement& placement, const QuadStyle& style) const {
  if (!sprite || fillMethod != FillMethod::None || sliceBorder == glm::vec4(0.f)) return false;
  const Rect& r = placement.rect;
  // An empty rectangle counts as handled; false would send Emit on to draw the plain quad.
  if (r.width <= 0.f || r.height <= 0.f) return true;
  const float texW = static_cast<float>(sprite.texture->width()) * sprite.uv.width;
  const float texH = static_cast<float>(sprite.texture->height()) * sprite.uv.height;
  // Both sizes are divisors below.
  if (texW <= 0.f || texH <= 0.f) return false;
  // Border sizes on the drawing, shrunk together where two of them would cross.
  glm::vec4 drawn = sliceBorder * sliceUnitsPerPixel;
  drawn.x *= placement.scale.x;
  drawn.z *= placement.scale.x;
  drawn.y *= placement.scale.y;
  drawn.w *= placement.scale.y;
  // Borders of 30 and 30 on a width of 40 are scaled by 40/60 to 20 each, which leaves the middle
  // column no width.
  const float fitX = drawn.x + drawn.z > r.width ? r.width / (drawn.x + drawn.z) : 1.f;
  const float fitY = drawn.y + drawn.w > r.height ? r.height / (drawn.y + drawn.w) : 1.f;
  drawn.x *= fitX;
  drawn.z *= fitX;
  drawn.y *= fitY;
  drawn.w *= fitY;
  // Column and row edges on the drawing (left to right, bottom to top) and in the picture (u left to right, v top
  // to bottom, so the bottom row of the drawing reads the picture's last rows).
  const float xs[4] = {r.x, r.x + drawn.x, r.xMax() - drawn.z, r.xMax()};
  const float ys[4] = {r.y, r.y + drawn.y, r.yMax() - drawn.w, r.yMax()};
  const Rect& uv = sprite.uv;
  // Picture edges use the unscaled border: 16 pixels of a 64 pixel sprite are always a quarter of
  // its uv width, however large the border is drawn.
  const float us[4] = {uv.x, uv.x + uv.width * sliceBorder.x / texW, uv.xMax() - uv.width * sliceBorder.z / texW,
                       uv.xMax()};
  const float vs[4] = {uv.yMax(), uv.yMax() - uv.height * sliceBorder.y / texH, uv.y + uv.height * sliceBorder.w / texH,
                       uv.y};
  const glm::vec2 pivotPoint = r.min() + placement.pivot * r.size();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Skips collapsed columns and rows, whose zero size would also be a divisor for the pivot
      // below.
      if (part.width <= 0.f || part.height <= 0.f) continue;
      QuadStyle piece = style;
      // vs falls as the row rises, so vs[row + 1] is the smaller value and the piece's uv height
      // stays positive.
      piece.sprite.uv = {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      piece.pivot = (pivotPoint - part.min()) / part.size();  // every piece turns about the element's pivot
      canvas.DrawQuad(part, piece);
    }
  }
  return true;
}

}  // namespace engine
