#pragma once
// The projection maths of one camera at one moment (pose, lens, screen), free of the scene so it can be tested and
// reused alone. Camera builds one per query; the renderer takes its matrices.
//
// Conventions. The world is y-up with forward +z and right +x; a camera looks along its own +z, its +x is screen
// right and its +y screen up (so a camera pitched 90 degrees to look straight down has screen right = world +x and
// screen up = world +z). worldToCameraMatrix() is "flip z" times the inverse of the camera's position and rotation
// (its scale is ignored): camera space is the usual OpenGL eye space, looking down -z. projectionMatrix() maps eye
// space to OpenGL clip space (x, y, z all -1..1 after the divide). Screen points are pixels from the bottom-left
// corner, with z = depth: world units in front of the camera, measured along its forward axis. Viewport points are
// the same with x and y in 0..1.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Ray.h"

namespace engine {

struct CameraProjection {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;  // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units (orthographic)
  float aspect = 16.f / 9.f;     // width / height
  glm::vec2 pixelSize{1280.f, 720.f};

  glm::mat4 cameraToWorldMatrix() const;  // camera's rotation and position
  glm::mat4 worldToCameraMatrix() const;  // the view matrix
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Through the matrices, so it agrees with what is drawn. Points behind the camera come out mirrored, with z < 0.
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  // The world point at depth z (world units along the camera's forward) under the given viewport / screen point.
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;

  // From the near plane through the point (perspective: away from the camera; orthographic: along forward).
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  // Where the ray through a screen point meets a plane; empty when it runs parallel or the plane lies behind.
  std::optional<glm::vec3> ScreenPointToPlane(glm::vec2 screen, glm::vec3 planePoint, glm::vec3 planeNormal) const;
};

}  // namespace engine
