#include "engine/camera/CameraProjection.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"

namespace {

using engine::CameraProjection;
using engine::Transform;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

CameraProjection LookingDown(bool ortho) {
  CameraProjection p;
  p.position = {2.f, 20.f, -3.f};
  p.rotation = Transform::Euler({90.f, 0.f, 0.f});
  p.orthographic = ortho;
  return p;
}

TEST(CameraProjection, WorldToScreenToWorldRoundTripsAtTheSameDepth) {
  struct Pose {
    glm::vec3 position, euler;
    bool ortho;
    float fov;
  };
  const Pose poses[] = {
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false, 60.f},
      {{3.f, 12.f, -9.f}, {55.f, 30.f, 0.f}, false, 18.f},
      {{-4.f, 2.f, 7.f}, {-10.f, 200.f, 15.f}, false, 30.f},
      {{1.f, 30.f, 1.f}, {90.f, 0.f, 0.f}, true, 60.f},
  };
  const glm::vec3 points[] = {{0.f, 0.f, 20.f}, {1.5f, -0.5f, 6.f}, {-3.f, 2.f, 11.f}};
  for (const Pose& pose : poses) {
    CameraProjection p;
    p.position = pose.position;
    p.rotation = Transform::Euler(pose.euler);
    p.orthographic = pose.ortho;
    p.fieldOfView = pose.fov;
    for (glm::vec3 local : points) {
      // Place each point in front of the camera so it is on screen (or near it) for every pose.
      glm::vec3 world = p.position + p.rotation * local;
      glm::vec3 screen = p.WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth = distance along the camera's forward
      ExpectNear(p.ScreenToWorldPoint(screen), world);
    }
  }
}

TEST(CameraProjection, CentreAndCornersOfTheScreen) {
  CameraProjection p;
  p.fieldOfView = 90.f;  // at depth d the view is 2d tall
  p.pixelSize = {1000.f, 500.f};
  p.aspect = 2.f;
  ExpectNear(p.WorldToScreenPoint({0.f, 0.f, 5.f}), {500.f, 250.f, 5.f});
  ExpectNear(p.ScreenToWorldPoint({1000.f, 500.f, 5.f}), {10.f, 5.f, 5.f});
  ExpectNear(p.ScreenToWorldPoint({0.f, 0.f, 5.f}), {-10.f, -5.f, 5.f});
  EXPECT_LT(p.WorldToScreenPoint({0.f, 0.f, -5.f}).z, 0.f);  // behind the camera
}

TEST(CameraProjection, LookingDownScreenRightIsWorldPlusXAndScreenUpIsWorldPlusZ) {
  for (bool ortho : {false, true}) {
    CameraProjection p = LookingDown(ortho);
    glm::vec3 centre = p.ScreenToWorldPoint({640.f, 360.f, 20.f});
    ExpectNear(centre, {2.f, 0.f, -3.f});
    glm::vec3 right = p.ScreenToWorldPoint({1000.f, 360.f, 20.f}) - centre;
    glm::vec3 up = p.ScreenToWorldPoint({640.f, 600.f, 20.f}) - centre;
    EXPECT_GT(right.x, 0.f);
    EXPECT_NEAR(right.z, 0.f, 1e-4f);
    EXPECT_GT(up.z, 0.f);
    EXPECT_NEAR(up.x, 0.f, 1e-4f);
    // The drawing path (the matrices) agrees: world +x lands right of centre, world +z above it.
    EXPECT_GT(p.WorldToScreenPoint(centre + glm::vec3(1.f, 0.f, 0.f)).x, 640.f);
    EXPECT_GT(p.WorldToScreenPoint(centre + glm::vec3(0.f, 0.f, 1.f)).y, 360.f);
    // And the joystick's use: a drag of the same pixels gives the same world length anywhere on screen.
    glm::vec3 a = p.ScreenToWorldPoint({100.f, 100.f, 20.f}), b = p.ScreenToWorldPoint({150.f, 100.f, 20.f});
    EXPECT_NEAR(glm::distance(a, b), glm::length(p.ScreenToWorldPoint({690.f, 360.f, 20.f}) - centre), 1e-4f);
  }
}

TEST(CameraProjection, MatricesMapEyeSpaceTheOpenGLWay) {
  CameraProjection p = LookingDown(false);
  glm::vec4 eye = p.worldToCameraMatrix() * glm::vec4(2.f, 10.f, -3.f, 1.f);  // 10 units below the camera
  ExpectNear(glm::vec3(eye), {0.f, 0.f, -10.f});
  glm::vec4 clip = p.projectionMatrix() * glm::vec4(0.f, 0.f, -p.nearClipPlane, 1.f);
  EXPECT_NEAR(clip.z / clip.w, -1.f, 1e-5f);
  clip = p.projectionMatrix() * glm::vec4(0.f, 0.f, -p.farClipPlane, 1.f);
  EXPECT_NEAR(clip.z / clip.w, 1.f, 1e-4f);
  glm::mat4 roundTrip = p.worldToCameraMatrix() * p.cameraToWorldMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(roundTrip[c][r], (c == r ? (c == 2 ? -1.f : 1.f) : 0.f), 1e-5f);
}

TEST(CameraProjection, RaysAndPlaneHits) {
  CameraProjection p;
  p.position = {0.f, 10.f, -10.f};
  p.rotation = Transform::Euler({45.f, 0.f, 0.f});
  engine::Ray centre = p.ScreenPointToRay({640.f, 360.f});
  ExpectNear(centre.direction, glm::normalize(glm::vec3(0.f, -1.f, 1.f)), 1e-5f);
  ExpectNear(centre.origin, p.position + centre.direction * p.nearClipPlane, 1e-5f);
  auto hit = p.ScreenPointToPlane({640.f, 360.f}, {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
  ASSERT_TRUE(hit.has_value());
  ExpectNear(*hit, {0.f, 0.f, 0.f});
  // Every hit lies on the ground and projects back to the pixel it came from.
  auto corner = p.ScreenPointToPlane({1200.f, 100.f}, {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
  ASSERT_TRUE(corner.has_value());
  EXPECT_NEAR(corner->y, 0.f, 1e-4f);
  glm::vec3 back = p.WorldToScreenPoint(*corner);
  EXPECT_NEAR(back.x, 1200.f, 0.05f);
  EXPECT_NEAR(back.y, 100.f, 0.05f);
  // A plane behind the ray (above this downward-looking camera) is never met; a plane seen edge-on neither.
  EXPECT_FALSE(p.ScreenPointToPlane({640.f, 360.f}, {0.f, 20.f, 0.f}, {0.f, 1.f, 0.f}).has_value());
  EXPECT_FALSE(
      p.ScreenPointToPlane({640.f, 360.f}, {0.f, 0.f, 0.f}, glm::normalize(glm::vec3(0.f, 1.f, 1.f))).has_value());

  p.orthographic = true;
  engine::Ray ortho = p.ScreenPointToRay({0.f, 0.f});
  ExpectNear(ortho.direction, glm::normalize(glm::vec3(0.f, -1.f, 1.f)), 1e-5f);
}

}  // namespace
