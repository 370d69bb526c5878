/*
 * Converts points between world, viewport and screen, and builds rays from the same pose and lens.
 * World to viewport goes through the matrices, while the way back is computed directly from the
 * lens, so a change to one path must be matched in the other. The screen functions scale by
 * pixelSize and leave the depth alone.
 */
#include "engine/camera/CameraProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraProjection::cameraToWorldMatrix() const {
  // Has no z flip, so it is not the inverse of worldToCameraMatrix().
  return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
}

glm::mat4 CameraProjection::worldToCameraMatrix() const {
  // Applied right to left: move, unrotate, flip z. The conjugate is the inverse just for a unit
  // quaternion. With an unrotated camera at z = -10, the world origin gets eye z = -10.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::mat4_cast(glm::conjugate(rotation)) *
         glm::translate(glm::mat4(1.f), -position);
}

glm::mat4 CameraProjection::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoRH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 CameraProjection::WorldToViewportPoint(glm::vec3 world) const {
  glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.f);
  glm::vec4 clip = projectionMatrix() * eye;
  // On the camera's own plane a perspective divide has no answer; a tiny w keeps the result finite.
  float w = clip.w;
  if (std::fabs(w) < 1e-7f) w = std::signbit(w) ? -1e-7f : 1e-7f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  // Depth comes from eye space, not from the divided clip z, so it stays in world units; negating
  // turns -10 into 10.
  return {ndc * 0.5f + 0.5f, -eye.z};
}

glm::vec3 CameraProjection::ViewportToWorldPoint(glm::vec3 viewport) const {
  // Straight from the lens rather than by inverting the matrices: exact at any depth and well away from the clip
  // planes. The tests check both paths against each other.
  glm::vec2 ndc = glm::vec2(viewport) * 2.f - 1.f;
  float depth = viewport.z;
  // Perspective widens with depth: 60 degrees at depth 10 gives tan(30°) * 10, about 5.77. An
  // orthographic view has the same half height at every depth.
  float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
  glm::vec3 local(ndc.x * halfHeight * aspect, ndc.y * halfHeight, depth);
  return position + rotation * local;
}

glm::vec3 CameraProjection::ScreenToViewportPoint(glm::vec3 screen) const {
  return {screen.x / pixelSize.x, screen.y / pixelSize.y, screen.z};
}

glm::vec3 CameraProjection::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * pixelSize.x, viewport.y * pixelSize.y, viewport.z};
}

Ray CameraProjection::ViewportPointToRay(glm::vec2 viewport) const {
  glm::vec3 origin = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
  // A perspective ray needs a non-zero near plane: at 0 the origin equals the position and there
  // is no direction to normalize.
  glm::vec3 dir = orthographic ? rotation * glm::vec3(0.f, 0.f, 1.f) : glm::normalize(origin - position);
  return {origin, dir};
}

Ray CameraProjection::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.f))));
}

std::optional<glm::vec3> CameraProjection::ScreenPointToPlane(glm::vec2 screen, glm::vec3 planePoint,
                                                              glm::vec3 planeNormal) const {
  Ray ray = ScreenPointToRay(screen);
  float along = glm::dot(planeNormal, ray.direction);
  if (std::fabs(along) < 1e-6f) return std::nullopt;
  // The normal's sign cancels out, so either side of the plane works. Looking straight down from y
  // = 10 with the near plane at 0.3, the ray starts at 9.7 and meets y = 0 at t = -9.7 / -1 = 9.7.
  float t = glm::dot(planeNormal, planePoint - ray.origin) / along;
  if (t < 0.f) return std::nullopt;
  return ray.GetPoint(t);
}

}  // namespace engine
