/*
 * Sets up cameras and shapes in a test world, steps frames, and checks what the render system
 * handed to the headless backend, which records draws instead of showing them. Each test changes
 * objects or settings first and then calls Frames, because visibility flags and recorded draws are
 * brought up to date by drawing a frame. The recorded frame gives the draws in order with their
 * camera index, along with shadow blobs and lighting. The tests cover culling, layers, draw order,
 * mesh placement, a full model and screenshot requests.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"
#include "support/WorldTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::RenderSystem;

// Builds scenes from two helpers, TopDownCamera and Shape. Object names matter, since CountDraws
// looks draws up by them.
class RenderSystemTest : public WorldTest {
 protected:
  // A camera 20 units up looking straight down: screen right = +x, screen up = +z.
  Camera& TopDownCamera(const char* name = "Main Camera", float depth = 0.f) {
    GameObject& go = Make(name);
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 20, 0});
    go.transform().SetLocalEulerAngles({90, 0, 0});
    Camera& cam = go.AddComponent<Camera>();
    cam.depth = depth;
    return cam;
  }
  // Defaults give an opaque white box; an alpha below 1 in the colour is what makes a shape
  // transparent in these tests.
  MeshRenderer& Shape(const char* name, glm::vec3 at, PrimitiveMesh kind = PrimitiveMesh::Box,
                      glm::vec4 color = glm::vec4(1.f)) {
    GameObject& go = Make(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<MeshRenderer>();
    r.primitive = kind;
    r.color = color;
    return r;
  }
  RenderSystem& render() { return world->system<RenderSystem>(); }
  // Needs a render system that runs on the headless backend, as the pointer is dereferenced
  // directly.
  engine::HeadlessRenderBackend& recorded() { return *render().headless(); }
};

TEST_F(RenderSystemTest, DrawsWhatTheCameraSeesAndTellsRenderersWhetherTheyWereSeen) {
  TopDownCamera();
  auto& inside = Shape("inside", {3, 0, 2}, PrimitiveMesh::Sphere, {1, 0, 0, 1});
  auto& outside = Shape("outside", {200, 0, 0});
  // The camera sits at y = 20 and looks down, so y = 40 lies behind it.
  auto& behind = Shape("behind", {0, 40, 0});  // above the camera
  Frames(1);
  EXPECT_EQ(recorded().CountDraws("inside"), 1);
  EXPECT_EQ(recorded().CountDraws("outside"), 0);
  EXPECT_EQ(recorded().CountDraws("behind"), 0);
  EXPECT_TRUE(inside.isVisible());
  EXPECT_FALSE(outside.isVisible());
  EXPECT_FALSE(behind.isVisible());
  ASSERT_EQ(recorded().draws().size(), 1u);
  EXPECT_EQ(recorded().draws()[0].mesh, "Sphere");
  EXPECT_EQ(recorded().draws()[0].position, glm::vec3(3, 0, 2));

  // An object straddling the frustum edge is still seen; moving it away hides it from the next frame on.
  outside.transform().SetPosition({20.8f, 0, 0});
  Frames(1);
  EXPECT_TRUE(outside.isVisible());
  inside.transform().SetPosition({-300, 0, 0});
  Frames(1);
  EXPECT_FALSE(inside.isVisible());
}

TEST_F(RenderSystemTest, HiddenRenderersAndInactiveObjectsAreNotDrawn) {
  TopDownCamera();
  auto& a = Shape("a", {0, 0, 0});
  auto& b = Shape("b", {1, 0, 0});
  // Two ways to hide: a is hidden through its renderer, b through its whole object. Both must come
  // back once the change is undone.
  a.SetVisible(false);
  b.gameObject().SetActive(false);
  Frames(1);
  EXPECT_TRUE(recorded().draws().empty());
  EXPECT_FALSE(a.isVisible());
  a.SetVisible(true);
  b.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(recorded().draws().size(), 2u);
  world->Destroy(b.gameObject());
  Frames(2);
  EXPECT_EQ(recorded().CountDraws("b"), 0);
  // Destroying b must also take its renderer off the system's register, leaving a.
  EXPECT_EQ(render().registeredCount(), 1);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
  // The camera with the higher depth is made first, so creation order alone would give the wrong
  // result.
  Camera& second = TopDownCamera("second", 5.f);
  Camera& first = TopDownCamera("first", -1.f);
  int ui = world->layers().Define("Markers");
  // The masks are complements with one bit per layer: the first camera takes everything but the
  // marker layer, the second takes just that one. Each shape is therefore drawn once.
  first.cullingMask = ~(1u << ui);
  second.cullingMask = 1u << ui;
  auto& marker = Shape("marker", {0, 0, 0});
  marker.gameObject().SetLayer(ui);
  Shape("floor", {0, 0, 0}, PrimitiveMesh::Plane);
  Frames(1);
  ASSERT_EQ(recorded().lastFrame().cameras.size(), 2u);
  ASSERT_EQ(recorded().draws().size(), 2u);
  EXPECT_EQ(recorded().draws()[0].object, "floor");
  EXPECT_EQ(recorded().draws()[0].camera, 0);
  EXPECT_EQ(recorded().draws()[1].object, "marker");
  EXPECT_EQ(recorded().draws()[1].camera, 1);
  EXPECT_TRUE(marker.isVisible());
  second.SetEnabled(false);
  Frames(1);
  // With the second camera off, no remaining mask includes the marker's layer, so its visible flag
  // falls back to false.
  EXPECT_FALSE(marker.isVisible());
}

TEST_F(RenderSystemTest, TransparentShapesComeAfterOpaqueOnesFarthestFirst) {
  TopDownCamera();
  // Seen from y = 20, the near glass is 10 away, the solid box 15 and the far glass 19. Creation
  // order differs from the expected order, so the result has to come from sorting.
  Shape("near glass", {0, 10, 0}, PrimitiveMesh::Box, {1, 1, 1, 0.5f});
  Shape("far glass", {0, 1, 0}, PrimitiveMesh::Box, {1, 1, 1, 0.5f});
  Shape("solid", {0, 5, 0});
  Frames(1);
  ASSERT_EQ(recorded().draws().size(), 3u);
  EXPECT_EQ(recorded().draws()[0].object, "solid");
  EXPECT_EQ(recorded().draws()[1].object, "far glass");
  EXPECT_EQ(recorded().draws()[2].object, "near glass");
  EXPECT_TRUE(recorded().draws()[2].transparent);
}

TEST_F(RenderSystemTest, ACrewmateIsSevenPartsWithOneShadowBlobOnItsFloor) {
  TopDownCamera();
  engine::AssetProblems problems;
  // The model is read from the source tree's own assets, so edits to the crewmate's parts or blob
  // radius can break this test.
  engine::ModelLibrary::Of(*world).LoadFolder(CREWFALL_SOURCE_DIR "/assets/models", "models/", problems);
  ASSERT_TRUE(problems.empty()) << problems.front().Text();
  GameObject* crew = engine::ModelBuilder::Build(*world, "Crewmate");
  ASSERT_NE(crew, nullptr);
  crew->transform().SetPosition({2, 0, -1});
  // Recolouring happens after the build and before the first frame, so the first recorded draw
  // must already carry the blue.
  EXPECT_TRUE(engine::ModelBuilder::SetPartColor(*crew, "Body", {0, 0, 1, 1}));
  Frames(1);
  EXPECT_EQ(recorded().draws().size(), 7u);
  for (const char* part : {"Body", "Visor", "Backpack", "LegLeft", "LegRight", "FistLeft", "FistRight"})
    EXPECT_EQ(recorded().CountDraws(part), 1) << part;
  const auto& frame = recorded().lastFrame();
  // Seven parts yield a single blob, placed at the object's x and on the floor at y = 0. The z
  // check allows 0.1 of slack, while x and y are held to 1e-4.
  ASSERT_EQ(frame.blobs.size(), 1u);
  EXPECT_NEAR(frame.blobs[0].center.x, 2.f, 1e-4f);
  EXPECT_NEAR(frame.blobs[0].center.y, 0.f, 1e-4f);
  EXPECT_NEAR(frame.blobs[0].center.z, -1.f, 0.1f);
  EXPECT_FLOAT_EQ(frame.blobs[0].radius, 0.45f);
  EXPECT_EQ(recorded().draws()[0].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderSystemTest, AMeshPlacedWithinItsObjectIsDrawnAndCulledWhereItIs) {
  TopDownCamera();
  MeshRenderer& r = Shape("arm", {0, 0, 0});
  r.meshOffset = {0, 0, 30};  // out of the camera's view, though the object is in the middle of it
  r.meshScale = {2, 2, 2};
  Frames(1);
  EXPECT_EQ(recorded().CountDraws("arm"), 0);
  r.meshOffset = {3, 0, 0};
  r.gameObject().transform().SetLocalEulerAngles({0, 90, 0});  // turns the offset too: +x becomes -z
  Frames(1);
  ASSERT_EQ(recorded().CountDraws("arm"), 1);
  // The offset (3, 0, 0) turned by 90 degrees about y becomes (0, 0, -3), and the object stands at
  // the origin, so z is -3.
  EXPECT_NEAR(recorded().draws()[0].position.z, -3.f, 1e-4f);
  // A unit box scaled by 2 is 2 wide; the quarter turn swaps x and z, which are equal here.
  EXPECT_NEAR(r.worldBounds().size().x, 2.f, 1e-4f);
}

TEST_F(RenderSystemTest, SceneLightAndLightOffReachTheBackend) {
  TopDownCamera();
  render().lightOff().enabled = true;
  render().lightOff().center = {1, 0, 2};
  render().lightOff().radius = 3.f;
  render().lighting().sunColor = {1, 0, 0};
  // Settings are changed on the live system, and the frame drawn afterwards must carry them to the
  // backend.
  Frames(1);
  EXPECT_TRUE(recorded().lastFrame().lightOff.enabled);
  EXPECT_EQ(recorded().lastFrame().lightOff.center, glm::vec3(1, 0, 2));
  EXPECT_EQ(recorded().lastFrame().lighting.sunColor, glm::vec3(1, 0, 0));
  EXPECT_EQ(recorded().framesSubmitted(), 1);
}

TEST_F(RenderSystemTest, HeadlessScreenshotsReportFailureWithoutWritingAnything) {
  std::vector<bool> results;
  render().SaveScreenshot("/tmp/crewfall-never-written.png", [&](bool ok) { results.push_back(ok); });
  // Starts as true so that a callback that never runs fails the check below, just as a non-null
  // texture would.
  bool captured = true;
  render().CaptureScreenshot([&](std::shared_ptr<engine::Texture> t) { captured = t != nullptr; });
  EXPECT_TRUE(results.empty());  // completes with the next frame drawn
  Frames(1);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(captured);
  Frames(1);
  // A further frame must not call back again: each request is answered once.
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
