/*
 * Turns draw calls into resolved Quad2D records and hands them over once per frame. DrawQuad and
 * EmitGlyphs build corners and texture coordinates, then pass through AddQuad, which stamps the
 * quad with the innermost billboard or clip. The stacks hold indices into arrays that only grow
 * during a frame, so a popped clip or billboard stays available to the quads that name it.
 * TakeInto ends the cycle by moving the arrays out and emptying the stacks.
 */
#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/text/TextLayout.h"

namespace engine {

Canvas2D::Canvas2D() : atlas_(1024) {}

void Canvas2D::BeginFrame() {
  // Recorded glyph quads hold atlas coordinates, so the atlas is emptied here, before a frame's
  // drawing, and not when it fills up halfway through.
  if (atlas_.overflowed()) atlas_.Reset();
}

void Canvas2D::AddQuad(Quad2D quad) {
  quad.billboard = billboardStack_.empty() ? -1 : billboardStack_.back();
  // A billboard quad gets -1 even while a clip is pushed; the clip applies again once the
  // billboard stack is empty.
  quad.clip = (quad.billboard < 0 && !clipStack_.empty()) ? clipStack_.back() : -1;
  if (quad.clip >= 0) {
    const Rect& c = clips_[static_cast<size_t>(quad.clip)];
    if (c.width <= 0.f || c.height <= 0.f) return;
  }
  quads_.push_back(std::move(quad));
}

void Canvas2D::DrawQuad(const Rect& rect, const QuadStyle& style) {
  const Fill& fill = style.fill;
  float amount = std::clamp(fill.amount, 0.f, 1.f);
  // Without a fill method the amount is ignored, so such a quad is drawn even with amount 0.
  if (fill.method != FillMethod::None && amount <= 0.f) return;

  // Unrotated corners and texture coordinates, bottom-left first, counter-clockwise.
  float x0 = rect.x, y0 = rect.y, x1 = rect.xMax(), y1 = rect.yMax();
  Rect uv = style.sprite ? style.sprite.uv : Rect{0.f, 0.f, 1.f, 1.f};
  float u0 = uv.x, u1 = uv.xMax(), vTop = uv.y, vBottom = uv.yMax();
  float l0 = 0.f, l1 = 1.f, m0 = 0.f, m1 = 1.f;  // local x and y range kept by a linear fill
  if (fill.method == FillMethod::Horizontal) {
    // Any origin other than 1 counts as 0. With x 10, width 100, amount 0.25 and origin 1, x0
    // becomes 85, and u0 and l0 become 0.75 for a full-width texture: the right quarter stays
    // unstretched.
    if (fill.origin == 1) {
      x0 = x1 - rect.width * amount;
      u0 = u1 - (u1 - u0) * amount;
      l0 = 1.f - amount;
    } else {
      x1 = x0 + rect.width * amount;
      u1 = u0 + (u1 - u0) * amount;
      l1 = amount;
    }
  } else if (fill.method == FillMethod::Vertical) {
    if (fill.origin == 1) {
      y0 = y1 - rect.height * amount;
      // v grows downwards while y grows upwards, so keeping the top part pulls vBottom towards
      // vTop; 0..1 at amount 0.25 leaves v 0..0.25.
      vBottom = vTop + (vBottom - vTop) * amount;
      m0 = 1.f - amount;
    } else {
      y1 = y0 + rect.height * amount;
      vTop = vBottom - (vBottom - vTop) * amount;
      m1 = amount;
    }
  }

  Quad2D q;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.uvs[0] = {u0, vBottom};
  q.uvs[1] = {u1, vBottom};
  q.uvs[2] = {u1, vTop};
  q.uvs[3] = {u0, vTop};
  q.local[0] = {l0, m0};
  q.local[1] = {l1, m0};
  q.local[2] = {l1, m1};
  q.local[3] = {l0, m1};
  if (style.rotation != 0.f) {
    // The pivot comes from the full rectangle, not the trimmed corners, so a bar turns around the
    // same point whatever its fill amount.
    glm::vec2 pivot = rect.min() + style.pivot * rect.size();
    float a = glm::radians(style.rotation), c = std::cos(a), s = std::sin(a);
    for (glm::vec2& p : q.corners) {
      glm::vec2 d = p - pivot;
      p = pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  q.color = style.color;
  q.texture = style.sprite.texture;
  // A full pie stays an ordinary quad.
  if (fill.method == FillMethod::Radial360 && amount < 1.f) {
    static constexpr float kStart[4] = {-glm::half_pi<float>(), 0.f, glm::half_pi<float>(), glm::pi<float>()};
    q.radial = true;
    q.radialAmount = amount;
    q.radialStart = kStart[std::clamp(fill.origin, 0, 3)];
    q.radialDirection = fill.clockwise ? -1.f : 1.f;
  }
  AddQuad(std::move(q));
}

void Canvas2D::EmitGlyphs(std::string_view text, const Rect& rect, const TextStyle& style) {
  const std::shared_ptr<const Font>& font = style.font ? style.font : Font::Default();
  TextLayoutResult layout = TextLayout::Layout(text, style, rect.size());
  // Taken before the push, so it is the index of the record added next. The record is kept even
  // when no glyph yields a quad.
  int record = static_cast<int>(texts_.size());
  texts_.push_back(
      {std::string(text), rect, style.size, style.color, billboardStack_.empty() ? -1 : billboardStack_.back()});
  for (const PlacedGlyph& g : layout.glyphs) {
    // Baking uses whole pixels and scale makes up the difference: size 14.4 bakes at 14 and is
    // drawn about 1.029 times larger. Sizes below 1 bake at 1, which also keeps the division
    // valid.
    int px = std::max(1, static_cast<int>(std::lround(g.size)));
    const GlyphAtlas::Glyph* baked = atlas_.Find(font, g.codepoint, px);
    if (!baked || baked->blank()) continue;
    float scale = g.size / static_cast<float>(px);
    float left = rect.x + g.pen.x + static_cast<float>(baked->box.x0) * scale;
    float right = rect.x + g.pen.x + static_cast<float>(baked->box.x1) * scale;
    // The glyph box counts y downwards from the pen, hence the subtraction: y0 = -10 puts the top
    // 10 pixels above it at scale 1.
    float top = rect.y + g.pen.y - static_cast<float>(baked->box.y0) * scale;
    float bottom = rect.y + g.pen.y - static_cast<float>(baked->box.y1) * scale;
    Quad2D q;
    q.corners[0] = {left, bottom};
    q.corners[1] = {right, bottom};
    q.corners[2] = {right, top};
    q.corners[3] = {left, top};
    q.uvs[0] = {baked->uvMin.x, baked->uvMax.y};
    q.uvs[1] = {baked->uvMax.x, baked->uvMax.y};
    q.uvs[2] = {baked->uvMax.x, baked->uvMin.y};
    q.uvs[3] = {baked->uvMin.x, baked->uvMin.y};
    q.color = g.color;
    // A glyph in the style's own colour already carries its alpha; multiplying again would turn
    // 0.5 into 0.25.
    if (g.color != style.color) q.color.w *= style.color.w;
    q.texture = atlas_.texture();
    q.text = record;
    AddQuad(std::move(q));
  }
}

void Canvas2D::DrawText(std::string_view text, const Rect& rect, const TextStyle& style) {
  if (text.empty()) return;
  EmitGlyphs(text, rect, style);
}

glm::vec2 Canvas2D::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) const {
  return TextLayout::Measure(text, style, maxWidth);
}

void Canvas2D::PushClip(const Rect& rect) {
  // The top entry is already cut by those below it, so one intersection covers the whole nesting.
  Rect r = clipStack_.empty() ? rect : Rect::Intersect(clips_[static_cast<size_t>(clipStack_.back())], rect);
  clips_.push_back(r);
  clipStack_.push_back(static_cast<int>(clips_.size() - 1));
}

void Canvas2D::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void Canvas2D::PushWorldSpace(glm::vec3 anchor, float unitsPerPixel, int layer) {
  // Nested billboards are independent: the inner anchor is a world position, not an offset from
  // the outer one.
  billboards_.push_back({anchor, unitsPerPixel, layer});
  billboardStack_.push_back(static_cast<int>(billboards_.size() - 1));
}

void Canvas2D::PopWorldSpace() {
  if (!billboardStack_.empty()) billboardStack_.pop_back();
}

void Canvas2D::DrawWorldText(std::string_view text, glm::vec3 anchor, const TextStyle& style, float unitsPerPixel,
                             int layer) {
  glm::vec2 size = MeasureText(text, style);
  PushWorldSpace(anchor, unitsPerPixel, layer);
  TextStyle centred = style;
  centred.alignH = TextAlignH::Center;
  centred.alignV = TextAlignV::Middle;
  // Centres the measured box on the anchor: a text of 80 x 20 gets a rectangle starting at (-40,
  // -10).
  DrawText(text, Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, centred);
  PopWorldSpace();
}

void Canvas2D::TakeInto(DrawList& frame) {
  // Swapping gives the canvas the list's old vectors, whose contents are cleared below while their
  // storage serves the next frame.
  frame.quads.swap(quads_);
  frame.clips.swap(clips_);
  frame.billboards.swap(billboards_);
  frame.texts.swap(texts_);
  quads_.clear();
  clips_.clear();
  billboards_.clear();
  texts_.clear();
  // The indices would point into arrays that are now empty, so a push left without its pop ends
  // with the frame.
  clipStack_.clear();
  billboardStack_.clear();
}

}  // namespace engine
