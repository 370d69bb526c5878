#pragma once
// The 2D drawing API the UI toolkit draws through: quads (plain colour or sprite, tinted, rotated, partly filled) and
// text runs, drawn after the 3D scene in the order they were submitted. Owned by the world's RenderSystem
// (RenderSystem::Current().canvas()). Immediate mode: submit everything every frame, from Update, LateUpdate or a
// System's BeforeDraw (anything before System::Draw); the frame draws it at its end and forgets it. Headless runs
// record the quads and texts (HeadlessRenderBackend) and never rasterise a glyph.
//
// Screen space: pixels, origin at the bottom-left corner, y up (the same as touch positions); the screen's size is
// Input::screenWidth() x Input::screenHeight().
//
// World space: between PushWorldSpace and PopWorldSpace, calls draw into a billboard: a plane through a world anchor
// that faces the camera (overhead HUDs). Its (0, 0) is the anchor, one of its pixels is `unitsPerPixel` world units,
// clip rectangles do not apply, and it is drawn by every camera whose culling mask holds its layer, over that
// camera's 3D scene (no depth test) and under every screen-space quad.
//
// Quads: `rect` is the unrotated rectangle; rotation turns it around the pivot. A sprite's uv rectangle counts v
// from the picture's top row (see Sprite). Fills (see Fill): horizontal and vertical fills shrink the quad and its
// texture window; a radial fill shows a pie sector. A texture whose pixels change must be marked (MarkChanged) to
// be uploaded again.
//
// Text: laid out by TextLayout inside `rect` (rich-text tags, '\n', word wrap at the rectangle's width when the
// style wraps, alignment); it is not cut to the rectangle (push a clip for that). Sizes are em sizes in pixels;
// glyphs are baked at the nearest whole pixel size. Colours of <color> tags replace the style's colour; their alpha
// is multiplied by the style's alpha, so fading a text fades all of it. MeasureText gives the size a text needs.
//
// Clips: PushClip cuts later screen-space draws to an axis-aligned rectangle, intersected with the enclosing clip.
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
  glm::vec4 color{1.f};         // tint; multiplies the sprite
  Sprite sprite;                // none: a plain colour rectangle
  float rotation = 0.f;         // degrees, counter-clockwise, around the pivot
  glm::vec2 pivot{0.5f, 0.5f};  // fraction of the rectangle
  Fill fill;
};

class Canvas2D {
 public:
  Canvas2D();

  // A quad; nothing when its fill amount is 0 or its clip is empty.
  void DrawQuad(const Rect& rect, const QuadStyle& style);
  void DrawQuad(const Rect& rect, glm::vec4 color) {
    QuadStyle s;
    s.color = color;
    DrawQuad(rect, s);
  }
  // A text run (UTF-8) inside `rect`, aligned by the style.
  void DrawText(std::string_view text, const Rect& rect, const TextStyle& style);
  // Widest line and total height in pixels; maxWidth > 0 wraps when the style wraps.
  glm::vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0.f) const;

  // Clipping (screen space): later draws are cut to the rectangle, intersected with any enclosing one.
  void PushClip(const Rect& rect);
  void PopClip();

  // Later draws go into a billboard at `anchor` (world position) until PopWorldSpace; nests.
  void PushWorldSpace(glm::vec3 anchor, float unitsPerPixel, int layer = 0);
  void PopWorldSpace();
  // Shorthand: one text centred on a world position.
  void DrawWorldText(std::string_view text, glm::vec3 anchor, const TextStyle& style, float unitsPerPixel,
                     int layer = 0);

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
