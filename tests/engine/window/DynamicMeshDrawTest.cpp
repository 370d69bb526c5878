// A mesh whose geometry is replaced between frames is drawn with its new geometry: the window refreshes its copy
// instead of drawing the first one it uploaded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WindowTestFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

class DynamicMeshDrawTest : public WindowTest {
 protected:
  // An upward-facing square on the floor, from x0 to x1 and z -1 to 1.
  static void Square(engine::DynamicMesh& mesh, float x0, float x1) {
    std::vector<engine::MeshVertex> v(4);
    v[0].position = {x0, 0.f, -1.f};
    v[1].position = {x0, 0.f, 1.f};
    v[2].position = {x1, 0.f, 1.f};
    v[3].position = {x1, 0.f, -1.f};
    mesh.Set(v, {0, 1, 2, 0, 2, 3});
  }
};

TEST_F(DynamicMeshDrawTest, NewGeometryShowsInTheNextFrame) {
  engine::GameObject& eye = world->CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0.f, 12.f, 0.f});
  eye.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});  // top-down: screen right is +x
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.backgroundColor = {0.f, 0.f, 0.f, 1.f};
  auto mesh = std::make_shared<engine::DynamicMesh>("square");
  Square(*mesh, -4.f, -2.f);
  auto& renderer = world->CreateGameObject("Square").AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.unlit = true;
  const glm::vec2 left = camera.WorldToScreenPoint({-3.f, 0.f, 0.f});
  const glm::vec2 right = camera.WorldToScreenPoint({3.f, 0.f, 0.f});
  auto bright = [](glm::vec4 c) { return (c.x + c.y + c.z) / 3.f > 0.9f; };

  auto before = Capture();
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(bright(At(*before, left)));
  EXPECT_FALSE(bright(At(*before, right)));

  Square(*mesh, 2.f, 4.f);
  auto after = Capture();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(bright(At(*after, left))) << "the old geometry is gone";
  EXPECT_TRUE(bright(At(*after, right)));

  mesh->Set({}, {});
  auto none = Capture();
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(bright(At(*none, right))) << "empty geometry draws nothing";
}

}  // namespace
