// A small scene with widgets, drawn for real through the offscreen driver: the 3D box, the UI panel, the button and
// its label must land where the layout puts them. Pixels are compared with tolerances, not exact bytes, because
// edges and text are blended.
#include <gtest/gtest.h>

#include "WindowTestFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.12f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance && std::abs(a.z - b.z) < tolerance;
}

class WidgetSceneTest : public WindowTest {
 protected:
  engine::GameObject& Box(engine::GameObject& parent, const char* name, glm::vec2 size, glm::vec2 position,
                          glm::vec4 color) {
    engine::GameObject& go = world->CreateGameObject(name, &parent);
    go.AddComponent<engine::Image>().color = color;
    engine::RectTransform& rt = engine::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
  }
};

TEST_F(WidgetSceneTest, SceneAndWidgetsAppearWhereTheyAreLaidOut) {
  const glm::vec4 background{0.1f, 0.1f, 0.3f, 1.f};
  engine::GameObject& cameraObject = world->CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = background;
  cameraObject.transform().SetPosition({0, 0, -5});

  engine::GameObject& cube = world->CreateGameObject("Cube");
  auto& renderer = cube.AddComponent<engine::MeshRenderer>();
  renderer.color = {0.9f, 0.1f, 0.1f, 1.f};
  renderer.unlit = true;

  engine::GameObject& canvas = world->CreateGameObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // Canvas units are screen pixels with the origin at the screen's centre (160, 120).
  Box(canvas, "Panel", {60, 40}, {-110, -80}, {0.1f, 0.8f, 0.2f, 1.f});
  engine::GameObject& button = Box(canvas, "PlayButton", {100, 40}, {100, 80}, {0.2f, 0.2f, 0.2f, 1.f});
  button.AddComponent<engine::Button>();
  engine::GameObject& label = world->CreateGameObject("Label", &button);
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("Play");
  text.fontSize = 28.f;
  text.color = {1, 1, 1, 1};
  text.alignment = engine::TextAnchor::MiddleCenter;
  engine::RectTransform::Of(label).SetSizeDelta({100, 40});

  Capture();  // the first frame settles layout and starts
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), kWidth);

  EXPECT_TRUE(Near(At(*picture, {5, 5}), background)) << "background in a corner";
  EXPECT_TRUE(Near(At(*picture, {160, 120}), renderer.color)) << "the cube in the middle";
  EXPECT_TRUE(Near(At(*picture, {50, 40}), {0.1f, 0.8f, 0.2f, 1.f})) << "the panel bottom-left";
  EXPECT_TRUE(Near(At(*picture, {218, 188}), {0.2f, 0.2f, 0.2f, 1.f})) << "the button's edge";

  // The label: some, but not all, of the button's middle is bright text.
  int bright = 0, total = 0;
  for (int y = 190; y < 210; ++y)
    for (int x = 225; x < 295; ++x, ++total)
      if (At(*picture, {static_cast<float>(x), static_cast<float>(y)}).x > 0.7f) ++bright;
  EXPECT_GT(bright, total / 20) << "text pixels in the button";
  EXPECT_LT(bright, total * 3 / 4);
}

}  // namespace
