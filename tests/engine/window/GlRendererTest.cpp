/*
 * Draws small scenes through the window's renderer and judges them by single pixels of the
 * captured picture. A test places a camera and shapes, or queues quads and text on the render
 * system's canvas, then calls Capture and samples at points given by WorldToScreenPoint or written
 * as screen coordinates, with y going up. Whatever should appear has to be set up before Capture.
 * The last fixture draws on an OpenGL ES context instead.
 */
#include "engine/window/GlRenderer.h"

#include <filesystem>

#include <glm/gtx/string_cast.hpp>

#include "WindowTestFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"
#include "support/TempDir.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveMesh;

class GlRendererTest : public WindowTest {
 protected:
  // The default background is a dark grey that neither Reddish nor Greenish accepts, so a missed
  // shape cannot pass as a coloured one.
  Camera& MakeCamera(glm::vec3 at, glm::vec3 euler, glm::vec4 background = {0.1f, 0.1f, 0.1f, 1.f}) {
    GameObject& go = world->CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(at);
    go.transform().SetLocalEulerAngles(euler);
    Camera& cam = go.AddComponent<Camera>();
    cam.backgroundColor = background;
    return cam;
  }
  MeshRenderer& Shape(const char* name, PrimitiveMesh kind, glm::vec3 at, glm::vec4 color,
                      glm::vec3 scale = glm::vec3(1.f)) {
    GameObject& go = world->CreateGameObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.primitive = kind;
    r.color = color;
    return r;
  }
  // Compares channels by ratio because lighting changes the exact colour; the 0.35 minimum rejects
  // near-black pixels, where ratios mean little.
  static bool Reddish(glm::vec4 c) { return c.x > 0.35f && c.x > 2.f * c.y && c.x > 2.f * c.z; }
  static bool Greenish(glm::vec4 c) { return c.y > 0.35f && c.y > 2.f * c.x && c.y > 2.f * c.z; }
  static float Brightness(glm::vec4 c) { return (c.x + c.y + c.z) / 3.f; }
};

TEST_F(GlRendererTest, DrawsAColouredSceneWithTheWorldsAxesOnScreen) {
  Camera& cam = MakeCamera({0, 12, 0}, {90, 0, 0});  // top-down: screen right = +x, screen up = +z
  Shape("floor", PrimitiveMesh::Plane, {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1}, {40, 1, 40});
  Shape("red box", PrimitiveMesh::Box, {-4, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
  Shape("green ball", PrimitiveMesh::Sphere, {4, 0.5f, 0}, {0.1f, 0.9f, 0.1f, 1});
  Shape("red cone", PrimitiveMesh::Cone, {0, 0.5f, 3}, {0.9f, 0.1f, 0.1f, 1});
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), kWidth);
  // The shapes' centres are at height 0.5, so points at height 1 aim at their upper sides, which
  // face the camera.
  glm::vec2 box = cam.WorldToScreenPoint({-4, 1, 0}), ball = cam.WorldToScreenPoint({4, 1, 0});
  glm::vec2 cone = cam.WorldToScreenPoint({0, 0.5f, 3.f});
  EXPECT_LT(box.x, kWidth / 2.f);
  EXPECT_GT(cone.y, kHeight / 2.f);  // +z is up the screen
  EXPECT_TRUE(Reddish(At(*picture, box))) << glm::to_string(At(*picture, box));
  EXPECT_TRUE(Greenish(At(*picture, ball))) << glm::to_string(At(*picture, ball));
  EXPECT_TRUE(Reddish(At(*picture, cone))) << glm::to_string(At(*picture, cone));
  // The floor faces straight up: sky ambient plus the sun's Lambert term, times its colour.
  const engine::SceneLighting& light = world->system<engine::RenderSystem>().lighting();
  // The sun direction is the way the light travels, so it is negated to point from the floor to
  // the sun before the dot product with the floor's normal.
  float lambert = glm::dot(glm::vec3(0, 1, 0), -glm::normalize(light.sunDirection));
  glm::vec3 expected = 0.6f * (light.skyColor + light.sunColor * lambert);
  // This spot is clear of all three shapes, so it shows bare floor.
  glm::vec4 floor = At(*picture, cam.WorldToScreenPoint({2, 0, -3}));
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(floor[c], expected[c], 0.02f) << c;
}

TEST_F(GlRendererTest, OnlyFacesTurnedTowardsTheCameraAreDrawn) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});                                   // looking along +z
  auto& facing = Shape("facing", PrimitiveMesh::Quad, {-1.5f, 0, 0}, {1, 1, 1, 1});  // faces -z, towards the camera
  auto& away = Shape("away", PrimitiveMesh::Quad, {1.5f, 0, 0}, {1, 1, 1, 1});
  // Half a turn about y points the quad's front along +z, leaving its back to the camera.
  away.transform().SetLocalEulerAngles({0, 180, 0});
  // Unlit, so a dark pixel means the quad was not drawn rather than that it was poorly lit.
  facing.unlit = away.unlit = true;
  Camera* cam = Camera::main();
  auto picture = Capture();
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(Brightness(At(*picture, cam->WorldToScreenPoint({-1.5f, 0, 0}))), 0.9f);
  EXPECT_LT(Brightness(At(*picture, cam->WorldToScreenPoint({1.5f, 0, 0}))), 0.05f);
  // Mirrored through its own plane (negative z scale), the turned-away quad faces the camera again.
  away.transform().SetLocalScale({1, 1, -1});
  // The flat quad's corners do not move under this scale; only the transform's determinant turns
  // negative, and the renderer has to reverse which winding counts as the front.
  picture = Capture();
  EXPECT_GT(Brightness(At(*picture, cam->WorldToScreenPoint({1.5f, 0, 0}))), 0.9f);
}

TEST_F(GlRendererTest, LightOffDarkensAllButTheCircleAroundThePlayer) {
  Camera& cam = MakeCamera({0, 12, 0}, {90, 0, 0});
  Shape("floor", PrimitiveMesh::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, {40, 1, 40});
  auto& rs = world->system<engine::RenderSystem>();
  // The baseline: the same pixels are compared with and without the darkening, so the scene's own
  // lighting cancels out.
  auto lit = Capture();
  rs.lightOff().enabled = true;
  rs.lightOff().center = {-3, 0, 0};
  rs.lightOff().radius = 2.f;
  rs.lightOff().darkness = 0.75f;
  auto dark = Capture();
  glm::vec2 inside = cam.WorldToScreenPoint({-3, 0, 0.5f}), outside = cam.WorldToScreenPoint({5, 0, 0});
  EXPECT_NEAR(Brightness(At(*dark, inside)), Brightness(At(*lit, inside)), 0.02f);
  // The inside point is 0.5 from the centre, within the radius of 2, and keeps its brightness.
  // This one is 8 away, where darkness 0.75 leaves 1 - 0.75 = 0.25 of it.
  EXPECT_NEAR(Brightness(At(*dark, outside)), 0.25f * Brightness(At(*lit, outside)), 0.03f);
}

TEST_F(GlRendererTest, ShadowBlobsDarkenTheFloorUnderCharacters) {
  Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0});
  Shape("floor", PrimitiveMesh::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, {40, 1, 40});
  engine::AssetProblems problems;
  // Loaded first because the model is then built by its name, "Crewmate".
  engine::ModelLibrary::Of(*world).LoadFolder(CREWFALL_SOURCE_DIR "/assets/models", "models/", problems);
  GameObject* crew = engine::ModelBuilder::Build(*world, "Crewmate");
  ASSERT_NE(crew, nullptr);
  crew->transform().SetPosition({2, 0, 0});
  auto picture = Capture();
  // Beside the body, still within the blob's radius: darker than open floor.
  float nearFeet = Brightness(At(*picture, cam.WorldToScreenPoint({2.f, 0, -0.41f})));
  // Five units from the character along x, well away from its blob.
  float open = Brightness(At(*picture, cam.WorldToScreenPoint({-3, 0, 0})));
  EXPECT_LT(nearFeet, open - 0.05f);
}

TEST_F(GlRendererTest, ScreenQuadsDrawOverTheSceneInOrderWithClipsAndFills) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1});
  auto& canvas = world->system<engine::RenderSystem>().canvas();
  canvas.DrawQuad({0, 0, 160, 240}, {1, 0, 0, 1});
  canvas.DrawQuad({100, 100, 40, 40}, {0, 1, 0, 1});  // later: on top
  // The clip spans x 200 to 220 and the next quad x 180 to 280, so only 200 to 220 shows: 210 is
  // white, while 190 and 250 stay background.
  canvas.PushClip({200, 0, 20, 240});
  canvas.DrawQuad({180, 100, 100, 40}, {1, 1, 1, 1});
  canvas.PopClip();
  engine::QuadStyle radial;
  // The quad's middle is at x 270, so the sample at 285 falls in the filled half and the one at
  // 255 in the empty half.
  radial.fill = {engine::FillMethod::Radial360, 0.5f, 2, true};  // the right half, clockwise from the top
  canvas.DrawQuad({240, 160, 60, 60}, radial);
  auto picture = Capture();
  EXPECT_TRUE(Reddish(At(*picture, {20, 20})));
  EXPECT_TRUE(Greenish(At(*picture, {120, 120})));
  EXPECT_GT(Brightness(At(*picture, {210, 120})), 0.95f);  // inside the clip
  // Red is the channel to test, since white and the blue background both have full blue.
  EXPECT_LT(At(*picture, {190, 120}).x, 0.1f);             // clipped away: background blue
  EXPECT_LT(At(*picture, {250, 120}).x, 0.1f);
  EXPECT_GT(Brightness(At(*picture, {285, 190})), 0.95f);  // filled half
  EXPECT_LT(At(*picture, {255, 190}).x, 0.1f);             // empty half
}

TEST_F(GlRendererTest, TextShowsItsGlyphsWhereItWasPut) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, {0, 0, 0, 1});
  auto& canvas = world->system<engine::RenderSystem>().canvas();
  engine::TextStyle style;
  style.size = 28.f;
  const engine::Rect box{10, 180, 300, 50};
  // The escaped bytes are UTF-8 for a Cyrillic letter and an accented Latin one, two bytes each,
  // so the text is not plain ASCII.
  canvas.DrawText("Crewfall \xD0\x96\xC3\xA9", box, style);
  auto picture = Capture();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The 0.5 threshold leaves out faint pixels at the glyphs' smoothed edges.
      bool lit = Brightness(At(*picture, {static_cast<float>(x), static_cast<float>(y)})) > 0.5f;
      bool inBox = box.Contains({static_cast<float>(x), static_cast<float>(y)});
      (inBox ? inside : outside) += lit ? 1 : 0;
    }
  // A low bar, 1 percent of the box's 15000 pixels, so it does not hang on exact glyph shapes;
  // outside the box not one lit pixel is allowed.
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, WorldSpaceQuadsSitOnTheirAnchorFacingTheCamera) {
  Camera& cam = MakeCamera({0, 10, -6}, {50, 0, 0}, {0, 0, 0, 1});
  auto& canvas = world->system<engine::RenderSystem>().canvas();
  canvas.PushWorldSpace({2, 1, 0}, 0.01f);
  // Running from -30 to 30 centres the quad on the anchor; at scale 0.01 its 60 units become 0.6
  // in the world.
  canvas.DrawQuad({-30, -30, 60, 60}, {1, 1, 1, 1});
  canvas.PopWorldSpace();
  auto picture = Capture();
  EXPECT_GT(Brightness(At(*picture, cam.WorldToScreenPoint({2, 1, 0}))), 0.95f);
  // The anchor's mirror image across x = 0 must stay background, which catches a flipped or
  // misplaced quad.
  EXPECT_LT(Brightness(At(*picture, cam.WorldToScreenPoint({-2, 1, 0}))), 0.05f);
}

TEST_F(GlRendererTest, ScreenshotsAreWrittenAsPngOfTheWindowSize) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, {1, 0, 0, 1});
  TempDir temp("window-test");
  const std::string path = (temp / "shot.png").string();
  bool done = false, ok = false;
  // The callback writes to locals by reference, so it has to run before this test returns; the
  // frame below triggers it.
  world->system<engine::RenderSystem>().SaveScreenshot(path, [&](bool result) {
    done = true;
    ok = result;
  });
  world->Frame(1.f / 60.f);
  // Checked before ok, to tell a callback that never ran from one that reported failure.
  ASSERT_TRUE(done);
  EXPECT_TRUE(ok);
  auto back = engine::Texture::Load(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), kWidth);
  EXPECT_EQ(back->height(), kHeight);
  // The scene is nothing but red background, so the pixel chosen does not depend on row order.
  EXPECT_TRUE(Reddish(back->GetPixel(5, 5)));
}

// Reuses the scene helpers on an ES context. The flag is set in the constructor because the window
// is opened later, in SetUp.
class GlesRendererTest : public GlRendererTest {
 protected:
  GlesRendererTest() { gles = true; }
};

TEST_F(GlesRendererTest, TheSameShadersRunOnAnEsContext) {
  // Without this check, a desktop context could draw the same picture and the test would pass
  // without trying ES.
  EXPECT_TRUE(window->gles()) << window->glVersion();
  Camera& cam = MakeCamera({0, 12, 0}, {90, 0, 0});
  Shape("red box", PrimitiveMesh::Box, {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
  // Brings text drawing into the ES frame alongside the lit mesh.
  world->system<engine::RenderSystem>().canvas().DrawText("ES", {0, 0, 100, 40}, {});
  auto picture = Capture();
  EXPECT_TRUE(Reddish(At(*picture, cam.WorldToScreenPoint({0, 1, 0}))));
}

}  // namespace
