#pragma once
// The stage viewer's 2D layer, drawn on top of the scene every frame (LateUpdate, immediate mode): labels on the
// markers (spawn numbers, schedule point letters with their work, vent numbers), the vents' ring as arrows, a legend
// with the stage's id and counts, the key help, and the author's mistakes when the map does not compile.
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
  float labelSize = 15.f;  // pixels
  float textSize = 16.f;

  void Update() override;
  void LateUpdate() override;

 private:
  void DrawMarkers(engine::Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const;
  void DrawVentRing(engine::Canvas2D& canvas, const StageViewer& viewer, const engine::Camera& camera) const;
  void DrawLegend(engine::Canvas2D& canvas, const StageViewer& viewer) const;
  void DrawProblems(engine::Canvas2D& canvas, const StageViewer& viewer) const;
  void Label(engine::Canvas2D& canvas, std::string_view text, glm::vec2 at, glm::vec4 color) const;
};
