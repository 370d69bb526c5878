/*
 * Checks how camera components are looked up across a world and how one camera derives its view
 * from its transform and the screen size. Tests build game objects in the fixture's world, then
 * read back the static lookups or unprojected points. Lookups are repeated after tags, activity or
 * enabled state change, so the answers must follow the live scene.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/WorldTest.h"

namespace {

using engine::Camera;
using engine::GameObject;

using CameraTest = WorldTest;

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& untagged = world->CreateGameObject("ui camera");
  untagged.AddComponent<Camera>();
  GameObject& shop = world->CreateGameObject("shop camera");
  shop.SetTag("MainCamera");
  auto& shopCam = shop.AddComponent<Camera>();
  GameObject& game = world->CreateGameObject("game camera");
  game.SetTag("MainCamera");
  auto& gameCam = game.AddComponent<Camera>();

  // Both tagged cameras qualify here, so creation order decides; the older untagged one is passed
  // over.
  EXPECT_EQ(Camera::main(), &shopCam);
  shop.SetActive(false);
  EXPECT_EQ(Camera::main(), &gameCam);
  gameCam.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDrawOrder) {
  auto& a = world->CreateGameObject("a").AddComponent<Camera>();
  auto& b = world->CreateGameObject("b").AddComponent<Camera>();
  auto& c = world->CreateGameObject("c").AddComponent<Camera>();
  a.depth = 1.f;
  b.depth = -1.f;
  c.depth = 1.f;
  // Lower depth comes first; a and c tie at 1 and keep creation order.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
}

TEST_F(CameraTest, FollowsItsTransformAndTheWorldsScreen) {
  GameObject& rig = world->CreateGameObject("rig");
  rig.transform().SetPosition({5.f, 0.f, 5.f});
  GameObject& cam = world->CreateGameObject("camera", &rig);
  cam.transform().SetLocalPosition({0.f, 10.f, 0.f});
  cam.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  cam.transform().SetLocalScale({3.f, 3.f, 3.f});  // scale never distorts the view
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 30.f;

  engine::Input::SetScreenSize(720, 1280);
  EXPECT_FLOAT_EQ(camera.aspect(), 720.f / 1280.f);
  glm::vec3 centre = camera.ScreenToWorldPoint({360.f, 640.f, 10.f});
  // The camera ends up at (5, 10, 5) facing straight down, so depth 10 reaches the ground below
  // the rig.
  EXPECT_NEAR(glm::distance(centre, glm::vec3(5.f, 0.f, 5.f)), 0.f, 1e-4f);
  glm::vec3 top = camera.ScreenToWorldPoint({360.f, 1280.f, 10.f});
  // Half the 30 degree view at depth 10 is 10 * tan(15°), about 2.68 units; a leaked scale of 3
  // would change it.
  EXPECT_NEAR(top.z - 5.f, 10.f * std::tan(glm::radians(15.f)), 1e-4f);

  camera.SetAspect(1.f);
  EXPECT_FLOAT_EQ(camera.projection().aspect, 1.f);
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.aspect(), 720.f / 1280.f);
}

}  // namespace
