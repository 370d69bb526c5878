#pragma once
// A view into the world: lens settings, clear colour and draw order, plus the conversions between world, viewport and
// screen points that gameplay uses headless (touch points to the world) and the renderer uses to draw. The aspect
// follows the world's screen size (Input) unless set. Maths and conventions: CameraProjection.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraProjection.h"
#include "engine/camera/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public ComponentT<Camera> {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height, world units
  // Draw order: cameras draw from the lowest depth up, so the highest ends on top.
  float depth = 0.f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  glm::vec4 backgroundColor{0.12f, 0.14f, 0.18f, 1.f};  // linear RGBA, the solid clear colour
  std::uint32_t cullingMask = 0xffffffffu;              // layers drawn

  static void DescribeFields(FieldList<Camera>& f);

  // The first active, enabled camera tagged "MainCamera" in the current world (creation order); nullptr if none.
  static Camera* main();
  // Active, enabled cameras of the current world in draw order (by depth; ties in creation order).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;  // the world's screen size, pixels
  int pixelHeight() const;
  float aspect() const;  // width / height: the screen's unless overridden
  void SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight; }
  void ResetAspect() { aspectOverride_.reset(); }

  // A snapshot of the pose (from the transform), lens and screen right now.
  CameraProjection projection() const;
  glm::mat4 worldToCameraMatrix() const { return projection().worldToCameraMatrix(); }
  glm::mat4 cameraToWorldMatrix() const { return projection().cameraToWorldMatrix(); }
  glm::mat4 projectionMatrix() const { return projection().projectionMatrix(); }

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return projection().WorldToScreenPoint(world); }
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const { return projection().WorldToViewportPoint(world); }
  // z of the argument = depth in world units in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return projection().ScreenToWorldPoint(screen); }
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const { return projection().ViewportToWorldPoint(viewport); }
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const { return projection().ScreenToViewportPoint(screen); }
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const { return projection().ViewportToScreenPoint(viewport); }
  Ray ScreenPointToRay(glm::vec2 screen) const { return projection().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(glm::vec2 viewport) const { return projection().ViewportPointToRay(viewport); }
  std::optional<glm::vec3> ScreenPointToPlane(glm::vec2 screen, glm::vec3 planePoint, glm::vec3 planeNormal) const {
    return projection().ScreenPointToPlane(screen, planePoint, planeNormal);
  }

 private:
  std::optional<float> aspectOverride_;
};

}  // namespace engine
