#pragma once
// The stage viewer's camera: looks down on the ground plane (y = 0) at a fixed pitch from `distance` world units away
// from a focus point on the ground. A drag pans so the ground point under the finger stays under it, the wheel eases
// the distance towards a target around the cursor's ground point and the zoom keys (E / Q, '+' / '-', main row and
// keypad) around the screen's centre, two fingers pinch-zoom and pan, the arrows and WASD pan, R goes home. Reads
// engine::Input only. Lives on the viewer camera's object next to its Camera; runs in Update on the unscaled clock
// (the viewer never pauses), so it works whatever the game clock does.
#include <optional>

#include <glm/glm.hpp>

#include "engine/camera/CameraProjection.h"
#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class ViewerCameraController : public engine::ComponentT<ViewerCameraController> {
 public:
  float pitch = 60.f;       // degrees below the horizon
  float minDistance = 2.f;  // world units from the focus; Frame sets maxDistance from the map's size
  float maxDistance = 200.f;
  float zoomStep = 1.25f;      // distance factor of one wheel notch or zoom key press
  float zoomSharpness = 14.f;  // 1/s: how quickly the distance eases to its target
  float keyPanSpeed = 0.9f;    // view heights per second with the arrow keys
  float frameMargin = 0.06f;   // fraction of the viewport kept free around a framed map

  // Frames the box (the whole map) and makes that view the home view that ResetView returns to. Pans stay within the
  // box's ground rectangle; zooming out stops at a few times the framing distance. With `keepView` (a reload of the
  // same map) only the home view and the limits change, unless the view was still the home view.
  void Frame(const engine::Bounds& bounds, bool keepView = false);
  void ResetView();

  // Moves the focus so that the ground point under `from` ends under `to` (screen pixels, bottom-left origin).
  void PanScreen(glm::vec2 from, glm::vec2 to);
  // Multiplies the target distance by `factor` (< 1 zooms in), clamped; the ground point under `screen` stays put
  // while the distance eases to it.
  void ZoomAt(glm::vec2 screen, float factor);
  // The same without easing (pinch).
  void ZoomAtNow(glm::vec2 screen, float factor);
  // Wheel notches (positive: away from the user, zooming in) at a screen point.
  void Wheel(float notches, glm::vec2 screen);

  // The ground point (y = 0) under a screen point, empty when that ray misses the ground.
  std::optional<glm::vec3> GroundPoint(glm::vec2 screen) const;

  glm::vec3 focus() const { return focus_; }
  float distance() const { return distance_; }
  float targetDistance() const { return targetDistance_; }
  bool framed() const { return framed_; }
  // The view is still the home view (no pan or zoom since the last reset).
  bool atHome() const { return atHome_; }
  // The direction the camera looks along (unit, pointing down at the ground).
  glm::vec3 viewDirection() const;

  // The part of the screen (pixels, bottom-left origin) that no panel covers: framing fits the map into it (again at
  // once while the view is the home view). An empty rectangle means the whole screen.
  void SetClearArea(const engine::Rect& pixels);

  // The distance and focus at which every corner of `bounds` shows inside the viewport rectangle lo..hi (fractions
  // of the viewport), centred in it, for a camera with the given lens looking along `viewDirection`.
  struct Framing {
    glm::vec3 focus{0.f};
    float distance = 10.f;
  };
  static Framing FrameBounds(const engine::CameraProjection& lens, glm::vec3 viewDirection,
                             const engine::Bounds& bounds, glm::vec2 lo, glm::vec2 hi);

  void Awake() override;
  void Update() override;

 private:
  engine::Camera* camera() const;
  void Apply();
  void ClampFocus();
  void HandleFingers();
  void HandleKeys(float dt);
  void EaseZoom(float dt);
  // Moves the camera about a ground anchor so the anchor keeps its place on screen, to a new distance.
  void ScaleAbout(glm::vec3 anchor, float newDistance);

  glm::vec3 focus_{0.f};
  float distance_ = 20.f;
  float targetDistance_ = 20.f;
  glm::vec3 zoomAnchor_{0.f};
  bool framed_ = false;
  bool atHome_ = false;
  float framedAspect_ = 0.f;  // the screen's shape the home view was fitted to; a resize fits it again
  engine::Rect clearArea_;    // pixels; empty: the whole screen
  engine::Bounds panArea_;
  Framing home_;
};
