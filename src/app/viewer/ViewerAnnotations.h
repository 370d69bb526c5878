#pragma once
// The stage viewer's 2D layer, drawn on top of the scene every frame (LateUpdate, immediate mode): labels on the
// markers (spawn numbers, schedule point letters with their work, vent numbers), the vents' ring as arrows, a legend
// with the stage's id and counts, the key help, and the author's mistakes when the map does not compile. Tells the
// camera which screen edges the legend covers, so a framed map stays clear of it.
// Lives on the viewer's root object next to StageViewer, which it reads.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Canvas2D;
}  // namespace engine
class StageViewer;

class ViewerAnnotations : public engine::ComponentT<ViewerAnnotations> {
 public:
  bool showLabels = true;  // toggled with L
  bool showLegend = true;  // the legend and the key help, toggled with H
  float labelSize = 14.f;  // pixels
  float textSize = 14.f;
  float detailPixelsPerCell = 40.f;  // zoomed in this far, labels say what a point is, not only its letter

  void Update() override;
  void LateUpdate() override;

 private:
  void DrawMarkers(engine::Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const;
  void DrawVentRing(engine::Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const;
  // A bar along the top (stage, counts) and one along the bottom (colour key, keys); returns the screen between them,
  // which the camera frames the map into.
  engine::Rect DrawLegend(engine::Canvas2D& canvas, const StageViewer& viewer) const;
  void DrawProblems(engine::Canvas2D& canvas, const StageViewer& viewer) const;
  void Label(engine::Canvas2D& canvas, std::string_view text, glm::vec2 at, glm::vec4 color) const;
};
