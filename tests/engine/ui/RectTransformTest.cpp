/*
 * Checks how anchors, pivot, size, position and scale turn into screen rectangles, and how these
 * follow a change of canvas scale, Transform or parent size. The screen is 1000 x 500 with its
 * origin at the bottom left, and most expectations are measured from a panel centred on it. A test
 * sets the properties, calls LayoutNow and reads screenRect; the anchored position is also read
 * right after a move, before any layout.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UITestScene.h"

namespace {

using engine::RectTransform;

struct PlacementCase {
  const char* what;
  // Where the two anchors coincide on an axis, sizeDelta is the size itself; where they are apart,
  // it is added to the span between them.
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  float scale;
  engine::Rect expected;  // screen pixels
};

class RectTransformTest : public EngineUITest {
 protected:
  // A panel of 800 x 400 centred on the 1000 x 500 screen: screen rect (100, 50, 800, 400).
  engine::GameObject& MakePanel() {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::GameObject& panel = Make("Panel", &canvas.gameObject());
    RectTransform& rt = RectTransform::Of(panel);
    rt.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    // Stretched over the whole canvas, the panel is the screen's size less this: 1000 - 200 by 500
    // - 100.
    rt.SetSizeDelta({-200.f, -100.f});
    return panel;
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheElementInItsParent) {
  // The top-right row: the panel's corner is (900, 450), so x is 900 - 10 - 100 = 790 and y is 450
  // - 20 - 50 = 380. Stretched across: 800 - 40 = 760 wide, centred on 500, so it starts at 120.
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, 1.f, {450, 225, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, 1.f, {110, 70, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, 1.f, {790, 380, 100, 50}},
      {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 30}, {0, 0}, 1.f, {120, 235, 760, 30}},
      {"stretched over all", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, 1.f, {100, 50, 800, 400}},
      {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, 1.f, {500, 250, 100, 50}},
      {"scaled about its pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       2.f,
       {400, 200, 200, 100}},
  };
  engine::GameObject& panel = MakePanel();
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Elements of earlier rows stay in the panel; without a layout group they do not affect one
    // another.
    engine::GameObject& go = Make(c.what, &panel);
    RectTransform& rt = RectTransform::Of(go);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    go.transform().SetLocalScale(glm::vec3(c.scale));
    ui().LayoutNow();
    ExpectRect(rt.screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // Placing a child must not move or resize its parent.
    ExpectRect(RectTransform::Of(panel).screenRect(), 100, 50, 800, 400);
  }
}

TEST_F(RectTransformTest, CanvasMatchedToAReferenceResolutionScalesItsUnits) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  canvas.scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
  // Both axes give the same ratio, 1000 / 500 and 500 / 250, so the factor is 2 whichever of them
  // is matched.
  canvas.referenceResolution = {500.f, 250.f};
  engine::GameObject& box = MakeBox("Box", canvas.gameObject(), {100, 50}, {50, 0});
  ui().LayoutNow();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.f);
  EXPECT_NEAR(RectTransform::Of(canvas.gameObject()).size().x, 500.f, 1e-3f);
  // In pixels the box is 200 x 100 and its offset of 50 units is 100, so its centre is at (600,
  // 250).
  ExpectRect(RectTransform::Of(box).screenRect(), 500, 200, 200, 100);
}

TEST_F(RectTransformTest, AnchoredPositionFollowsTheTransformAndSurvivesAParentResize) {
  engine::GameObject& panel = MakePanel();
  engine::GameObject& corner = Make("Corner", &panel);
  RectTransform& rt = RectTransform::Of(corner);
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetPivot({1, 1});
  rt.SetSizeDelta({100, 50});
  rt.SetAnchoredPosition({-10, -20});

  // A tween or a pool moving the Transform moves the anchored position with it.
  glm::vec3 local = corner.transform().localPosition();
  // The local position is not the anchored one, so the move is given as an offset: (-10, -20)
  // becomes (-5, -15), and z carries over.
  corner.transform().SetLocalPosition(local + glm::vec3(5.f, 5.f, 3.f));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-5.f, -15.f));
  EXPECT_FLOAT_EQ(rt.anchoredPosition3D().z, 3.f);

  // The parent grows by 100 x 50 about its centre: the element keeps its distance from the top-right corner.
  RectTransform::Of(panel).SetSizeDelta({-100.f, -50.f});
  ui().LayoutNow();
  // The element moves with the corner although nothing was set on it: keeping its local position
  // instead would have left it where it was.
  ExpectRect(rt.screenRect(), 950 - 5 - 100, 475 - 15 - 50, 100, 50);  // its corner is now (950, 475)
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-5.f, -15.f));
}

TEST_F(RectTransformTest, PlainObjectsInATreeBecomeFullSizeContainersWhereTheyStand) {
  engine::GameObject& panel = MakePanel();
  // Made without any RectTransform settings, just a local position. It takes the panel's full 800
  // x 400, shifted by 30, and the box is then centred on 530 instead of 500.
  engine::GameObject& group = Make("Group", &panel);
  group.transform().SetLocalPosition({30.f, 0.f, 0.f});
  engine::GameObject& box = MakeBox("Box", group, {100, 50});
  ui().LayoutNow();
  ExpectRect(RectTransform::Of(group).screenRect(), 130, 50, 800, 400);
  ExpectRect(RectTransform::Of(box).screenRect(), 480, 225, 100, 50);
}

}  // namespace
