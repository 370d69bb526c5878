#pragma once
// The 2D drawing API the UI toolkit draws through: quads (plain colour or sprite, tinted, rotated, partly filled) and
// text runs, drawn after the 3D scene in the order they were submitted. Owned by the RenderSystem of the world
// (RenderSystem::Current().canvas()); submit during Update, LateUpdate or System::BeforeDraw of the frame;
// everything submitted is drawn at the end of that frame and then forgotten (immediate mode: submit every frame).
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (like touch positions).
// Between PushWorldSpace and PopWorldSpace calls draw into a billboard instead: a plane at a world position that
// faces the camera (overhead HUDs). There, (0, 0) is the anchor, one pixel is `unitsPerPixel` world units, clip
// rectangles are ignored, and the billboard is drawn by cameras whose culling mask holds its layer, after their 3D
// scene and before every screen-space quad.
//
// Text is laid out with TextLayout (rich text, wrapping, alignment in its rectangle); MeasureText gives the size a
// text needs. Colours of <color> tags replace the style's colour; their alpha is multiplied by the style's alpha, so
// fading a text fades all of it.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Fill.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextStyle.h"

namespace engine {

struct QuadStyle {
  glm::vec4 color{1.f};           // tint; multiplies the sprite
  Sprite sprite;                  // none: a plain colour rectangle
  float rotation = 0.f;           // degrees, counter-clockwise, around the pivot
  glm::vec2 pivot{0.5f, 0.5f};    // fraction of the rectangle
  Fill fill;
};

class Canvas2D {
 public:
  Canvas2D();

  void DrawQuad(const Rect& rect, const QuadStyle& style);
  void DrawQuad(const Rect& rect, glm::vec4 color) { QuadStyle s; s.color = color; DrawQuad(rect, s); }
  // The text inside `rect`, aligned by the style.
  void DrawText(std::string_view text, const Rect& rect, const TextStyle& style);
  glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0.f) const;

  // Clipping (screen space): later draws are cut to the rectangle, intersected with any enclosing one.
  void PushClip(const Rect& rect);
  void PopClip();

  void PushWorldSpace(glm::vec3 anchor, float unitsPerPixel, int layer = 0);
  void PopWorldSpace();
  // Shorthand: one text centred on a world position.
  void DrawWorldText(std::string_view text, glm::vec3 anchor, const TextStyle& style, float unitsPerPixel, int layer = 0);

  // Used by the render system: BeginFrame before any drawing of a frame (empties a full glyph atlas); TakeInto moves
  // the frame's 2D work into the draw list.
  void BeginFrame();
  void TakeInto(DrawList& frame);
  GlyphAtlas& atlas() { return atlas_; }
  int quadCount() const { return static_cast<int>(quads_.size()); }

 private:
  void AddQuad(Quad2D quad);
  void EmitGlyphs(std::string_view text, const Rect& rect, const TextStyle& style);

  GlyphAtlas atlas_;
  std::vector<Quad2D> quads_;
  std::vector<Rect> clips_;
  std::vector<Billboard> billboards_;
  std::vector<TextRecord> texts_;
  std::vector<int> clipStack_;       // indices into clips_
  std::vector<int> billboardStack_;  // indices into billboards_
};

}  // namespace engine
