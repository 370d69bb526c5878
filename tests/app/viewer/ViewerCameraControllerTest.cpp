/*
 * Drives the viewer camera through queued fingers, wheel and keys, and checks the result by
 * projecting points between screen and ground. Tests frame a map first, because that sets the home
 * view and the limits that later moves are measured against. Dragging and zooming share one rule:
 * the ground point under the finger, cursor or pinch centre must stay under it. Wheel and key zoom
 * ease over several frames, so those tests let the motion settle before comparing, while a pinch
 * takes effect at once.
 */
#include "app/viewer/ViewerCameraController.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "support/WorldTest.h"

namespace {

using engine::Bounds;
using engine::Input;

class ViewerCameraControllerTest : public WorldTest {
 protected:
  // The camera goes on the same object before the controller, and the pointer is kept so tests can
  // project points through it.
  ViewerCameraController& MakeCamera() {
    engine::GameObject& go = Make("ViewerCamera");
    camera = &go.AddComponent<engine::Camera>();
    camera->fieldOfView = 45.f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 2000.f;
    return go.AddComponent<ViewerCameraController>();
  }

  // All eight corners are needed because the view is in perspective: the top of a tall box can
  // reach farther out on screen than its base.
  static std::array<glm::vec3, 8> Corners(const Bounds& b) {
    return {{{b.min.x, b.min.y, b.min.z},
             {b.max.x, b.min.y, b.min.z},
             {b.min.x, b.max.y, b.min.z},
             {b.max.x, b.max.y, b.min.z},
             {b.min.x, b.min.y, b.max.z},
             {b.max.x, b.min.y, b.max.z},
             {b.min.x, b.max.y, b.max.z},
             {b.max.x, b.max.y, b.max.z}}};
  }

  engine::Camera* camera = nullptr;
  // 40 wide and 28 deep, centred on the origin, so the limits for the focus are plus and minus 20
  // and 14.
  const Bounds map = Bounds::FromMinMax({-20.f, -0.5f, -14.f}, {20.f, 2.5f, 14.f});
};

TEST_F(ViewerCameraControllerTest, FramingShowsTheWholeMapSnuglyOnEveryScreenShape) {
  const Bounds shapes[] = {
      Bounds::FromMinMax({-20.f, -0.5f, -14.f}, {20.f, 2.5f, 14.f}),  // wide
      Bounds::FromMinMax({-4.f, -0.5f, -30.f}, {4.f, 2.f, 30.f}),     // a long north-south corridor
      Bounds::FromMinMax({3.f, 0.f, 10.f}, {9.f, 6.f, 16.f}),         // small, tall and off the origin
  };
  const glm::ivec2 screens[] = {{1280, 720}, {720, 1280}, {800, 800}};
  ViewerCameraController& c = MakeCamera();
  for (const Bounds& b : shapes) {
    for (glm::ivec2 screen : screens) {
      // Set before framing, since the distance that fits the map depends on the screen's shape.
      Input::SetScreenSize(screen.x, screen.y);
      c.Frame(b);
      float widest = 0.f;  // the corner farthest from the screen's centre, as a fraction of half the screen
      for (const glm::vec3& corner : Corners(b)) {
        const glm::vec3 v = camera->WorldToViewportPoint(corner);
        // A point behind the camera could still project to between 0 and 1, so depth is checked
        // first.
        EXPECT_GT(v.z, 0.f);
        EXPECT_GE(v.x, c.frameMargin - 1e-3f) << screen.x << "x" << screen.y;
        EXPECT_LE(v.x, 1.f - c.frameMargin + 1e-3f);
        EXPECT_GE(v.y, c.frameMargin - 1e-3f);
        EXPECT_LE(v.y, 1.f - c.frameMargin + 1e-3f);
        // The distance from the centre is doubled to run from 0 there to 1 at the screen's edge.
        widest = std::max({widest, std::abs(v.x - 0.5f) * 2.f, std::abs(v.y - 0.5f) * 2.f});
      }
      // A corner that touches the margin m lies at 1 - m, or 1 - 2m on this scale: a margin of
      // 0.05 would give 0.9, and 0.03 of slack lowers the limit to 0.87. Without this check a
      // camera placed far too high would pass.
      EXPECT_GT(widest, 1.f - 2.f * c.frameMargin - 0.03f) << "the map fills the screen, not a corner of it";
      EXPECT_TRUE(c.atHome());
    }
  }
}

TEST_F(ViewerCameraControllerTest, DragKeepsTheGrabbedGroundPointUnderTheFinger) {
  ViewerCameraController& c = MakeCamera();
  c.Frame(map);
  const glm::vec2 from(700.f, 300.f), mid(760.f, 340.f), to(820.f, 420.f);
  const glm::vec3 grabbed = *c.GroundPoint(from);
  const glm::vec3 focusBefore = c.focus();

  // The press gets a frame of its own, so the drag has a starting point before the first move
  // arrives.
  Input::QueueFingerDown(0, from);
  Frames(1);
  Input::QueueFingerMove(0, mid);
  Frames(1);
  Input::QueueFingerMove(0, to);
  // Released in the same frame as the last move; that move must still count, or the ground point
  // would lag behind at mid.
  Input::QueueFingerUp(0, to);
  Frames(2);

  const glm::vec3 under = *c.GroundPoint(to);
  EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(under.z, grabbed.z, 1e-3f);
  // The focus moved by the ground distance between the two points, against the drag.
  const glm::vec3 moved = c.focus() - focusBefore;
  EXPECT_GT(glm::length(moved), 0.5f);
  EXPECT_FALSE(c.atHome());

  Input::QueueKeyDown(engine::Key::R);
  Frames(1);
  // R brings back the framed view, so the focus returns to where it was before the drag.
  EXPECT_NEAR(glm::length(c.focus() - focusBefore), 0.f, 1e-4f);
}

TEST_F(ViewerCameraControllerTest, DragStopsAtTheMapsEdge) {
  ViewerCameraController& c = MakeCamera();
  c.Frame(map);
  // Each call drags right and up, which pushes the focus towards smaller x and z. Forty long drags
  // would carry it far past the edge, so it must stop exactly at the map's minimum.
  for (int i = 0; i < 40; ++i) c.PanScreen({100.f, 100.f}, {1200.f, 700.f});
  EXPECT_FLOAT_EQ(c.focus().x, map.min.x);
  EXPECT_FLOAT_EQ(c.focus().z, map.min.z);
}

TEST_F(ViewerCameraControllerTest, WheelZoomEasesAroundTheCursorAndClamps) {
  ViewerCameraController& c = MakeCamera();
  c.Frame(map);
  const float home = c.distance();
  const glm::vec2 cursor(1000.f, 200.f);
  const glm::vec3 underCursor = *c.GroundPoint(cursor);

  Input::QueuePointerMove({640.f, 360.f});  // the wheel turns where the cursor is, not where it was
  Input::QueueScroll(1.5f, {800.f, 300.f});
  // Both scrolls fall in one frame and add up to 1.5 + 0.5 = 2 notches, and the zoom centres on
  // the later position.
  Input::QueueScroll(0.5f, cursor);
  Frames(1);
  EXPECT_LT(c.distance(), home);
  EXPECT_GT(c.distance(), c.targetDistance()) << "eases rather than jumps";
  Frames(60);
  // Two notches divide the distance by zoomStep twice.
  EXPECT_NEAR(c.distance(), home / (c.zoomStep * c.zoomStep), 1e-3f * home);
  const glm::vec3 still = *c.GroundPoint(cursor);
  EXPECT_NEAR(still.x, underCursor.x, 1e-2f);
  EXPECT_NEAR(still.z, underCursor.z, 1e-2f);

  struct Case {
    float notches;
    float expected;
  };
  // Far more notches than the range holds, in both directions. The second case starts from the
  // nearest distance, so it crosses the whole range on its way out.
  for (Case k : {Case{60.f, c.minDistance}, Case{-60.f, c.maxDistance}}) {
    Input::QueueScroll(k.notches, cursor);
    Frames(90);
    // Checked as equal floats: the easing has to arrive at the limit, not just come near it.
    EXPECT_FLOAT_EQ(c.distance(), k.expected);
    EXPECT_FLOAT_EQ(c.targetDistance(), k.expected);
  }
  // The far limit follows the framed map at three times its home distance.
  EXPECT_NEAR(c.maxDistance, home * 3.f, 1e-3f);
}

TEST_F(ViewerCameraControllerTest, PinchZoomsAroundTheFingersMidpoint) {
  ViewerCameraController& c = MakeCamera();
  c.Frame(map);
  const float home = c.distance();
  const glm::vec2 a(500.f, 360.f), b(700.f, 360.f);
  const glm::vec3 middle = *c.GroundPoint((a + b) * 0.5f);
  Input::QueueFingerDown(1, a);
  Input::QueueFingerDown(2, b);
  // Both fingers need a frame on the ground first, so the pinch has a starting span of 200 pixels
  // to compare with.
  Frames(1);
  Input::QueueFingerMove(1, a - glm::vec2(100.f, 0.f));  // twice the span: half the distance
  Input::QueueFingerMove(2, b + glm::vec2(100.f, 0.f));
  Frames(1);
  // The span grows from 200 to 400, so the distance is multiplied by 200 / 400 after a single
  // frame, with no easing. The fingers move apart equally, which keeps the midpoint at (600, 360).
  EXPECT_NEAR(c.distance(), home * 0.5f, 1e-3f * home);
  const glm::vec3 still = *c.GroundPoint((a + b) * 0.5f);
  EXPECT_NEAR(still.x, middle.x, 1e-2f);
  EXPECT_NEAR(still.z, middle.z, 1e-2f);
}

TEST_F(ViewerCameraControllerTest, ZoomKeysStepTheDistanceAroundTheScreensCentre) {
  using engine::Key;
  ViewerCameraController& c = MakeCamera();
  c.Frame(map);
  const float home = c.distance();
  const glm::vec2 centre(640.f, 360.f);
  const glm::vec3 underCentre = *c.GroundPoint(centre);
  struct Case {
    Key in, out;
  };
  // Pairs are mixed on purpose, such as Equals with the keypad minus, to show that any zoom-in key
  // is undone by any zoom-out key listed here.
  for (Case k : {Case{Key::E, Key::Q}, Case{Key::Plus, Key::Minus}, Case{Key::Equals, Key::KeypadMinus},
                 Case{Key::KeypadPlus, Key::Minus}}) {
    Input::QueuePointerMove({100.f, 100.f});  // keys ignore the cursor
    Input::QueueKeyDown(k.in);
    Frames(60);  // held: one step per press, no repeat
    EXPECT_NEAR(c.distance(), home / c.zoomStep, 1e-3f * home) << static_cast<int>(k.in);
    EXPECT_NEAR(c.GroundPoint(centre)->x, underCentre.x, 1e-2f);
    Input::QueueKeyUp(k.in);
    Input::QueueKeyDown(k.out);
    Frames(60);
    // The step out cancels the step in exactly, so the next case starts from home again.
    EXPECT_NEAR(c.distance(), home, 1e-3f * home) << static_cast<int>(k.out);
    // The key must be let go, because Minus is pressed again in a later case and only a new press
    // makes a step.
    Input::QueueKeyUp(k.out);
  }
}

}  // namespace
