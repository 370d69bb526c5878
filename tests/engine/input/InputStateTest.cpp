#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace {

using engine::Finger;
using engine::InputState;
using engine::Key;

constexpr float kDt = 1.f / 60.f;

// Steps frames on a manual unscaled clock.
class InputStateTest : public ::testing::Test {
 protected:
  InputState in;
  float now = 0.f;
  void Frame() {
    now += kDt;
    in.BeginFrame(now);
  }
  const Finger& F(int id) {
    const Finger* f = in.GetFinger(id);
    EXPECT_NE(f, nullptr) << "finger " << id;
    static const Finger none;
    return f ? *f : none;
  }
};

TEST_F(InputStateTest, FingerLifeCycleFlagsPositionsAndDelta) {
  in.QueueFingerDown(3, {100.f, 50.f});
  Frame();
  EXPECT_TRUE(F(3).down);
  EXPECT_TRUE(F(3).held);
  EXPECT_FALSE(F(3).up);
  EXPECT_EQ(F(3).screenDelta(), glm::vec2(0.f));

  in.QueueFingerMove(3, {110.f, 50.f});
  in.QueueFingerMove(3, {130.f, 60.f});  // several moves between frames: the last one counts
  Frame();
  EXPECT_FALSE(F(3).down);
  EXPECT_TRUE(F(3).held);
  EXPECT_EQ(F(3).startScreenPosition, glm::vec2(100.f, 50.f));
  EXPECT_EQ(F(3).screenPosition, glm::vec2(130.f, 60.f));
  EXPECT_EQ(F(3).screenDelta(), glm::vec2(30.f, 10.f));

  Frame();  // no events: still held, standing still
  EXPECT_TRUE(F(3).held);
  EXPECT_EQ(F(3).screenDelta(), glm::vec2(0.f));

  in.QueueFingerUp(3, {140.f, 60.f});
  Frame();
  EXPECT_TRUE(F(3).up);
  EXPECT_FALSE(F(3).held);
  EXPECT_EQ(F(3).screenPosition, glm::vec2(140.f, 60.f));
  Frame();
  EXPECT_EQ(in.GetFinger(3), nullptr);
  EXPECT_TRUE(in.fingers().empty());
}

TEST_F(InputStateTest, TapIsShortAndNearlyStill) {
  struct Case {
    const char* what;
    int heldFrames;  // frames between the down frame and the up frame
    float travel;    // pixels moved before lifting
    bool tap;
  };
  // At 1280 x 720 the travel limit is 3 % of 720 = 21.6 px; the age at the up frame is (heldFrames + 1) / 60 s.
  const Case cases[] = {
      {"down and up between two frames", -1, 0.f, true},
      {"quick, tiny jitter", 3, 20.f, true},
      {"just inside the time limit", 13, 0.f, true},
      {"held too long", 15, 0.f, false},
      {"moved too far", 3, 23.f, false},
  };
  int id = 0;
  for (const Case& c : cases) {
    ++id;
    in.QueueFingerDown(id, {400.f, 300.f});
    if (c.heldFrames >= 0) {
      Frame();
      for (int i = 0; i < c.heldFrames; ++i) Frame();
    }
    in.QueueFingerMove(id, {400.f + c.travel, 300.f});
    in.QueueFingerUp(id, {400.f, 300.f});  // coming back does not undo the travel
    Frame();
    EXPECT_TRUE(F(id).up) << c.what;
    EXPECT_EQ(F(id).tap, c.tap) << c.what;
    Frame();
  }
}

TEST_F(InputStateTest, TapTravelLimitScalesWithTheScreen) {
  in.SetScreenSize(2400, 1080);
  EXPECT_FLOAT_EQ(in.tapMaxTravelPixels(), 32.4f);
  in.QueueFingerDown(1, {0.f, 0.f});
  in.QueueFingerMove(1, {30.f, 0.f});
  in.QueueFingerUp(1, {30.f, 0.f});
  Frame();
  EXPECT_TRUE(F(1).tap);
}

TEST_F(InputStateTest, KeyWentDownIsVisibleForExactlyOneFrame) {
  in.QueueKeyDown(Key::Escape);
  in.QueueKeyDown(Key::Escape);  // the platform's key repeat is not a new press
  Frame();
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  EXPECT_TRUE(in.GetKeyDown(InputState::ButtonKey("Cancel")));
  Frame();
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.QueueKeyUp(Key::Escape);
  in.QueueKeyDown(Key::Space);  // pressed and released between two frames still counts as a press
  in.QueueKeyUp(Key::Space);
  Frame();
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  EXPECT_TRUE(in.GetKeyDown(InputState::ButtonKey("Jump")));
  EXPECT_FALSE(in.GetKey(Key::Space));
  EXPECT_EQ(InputState::ButtonKey("Fire1"), Key::None);
  EXPECT_FALSE(in.GetKeyDown(Key::None));

  // The last keys of the list (the zoom keys) have bits of their own.
  in.QueueKeyDown(Key::KeypadMinus);
  in.QueueKeyDown(Key::Plus);
  Frame();
  EXPECT_TRUE(in.GetKeyDown(Key::KeypadMinus));
  EXPECT_TRUE(in.GetKeyDown(Key::Plus));
  EXPECT_FALSE(in.GetKey(Key::Minus));
}

TEST_F(InputStateTest, AFingerIdReusedInOneBatchWaitsForTheNextFrame) {
  in.QueueFingerDown(0, {10.f, 10.f});
  Frame();
  in.QueueFingerUp(0, {10.f, 10.f});
  in.QueueFingerDown(0, {500.f, 400.f});
  in.QueueFingerMove(0, {510.f, 400.f});
  in.QueueKeyDown(Key::V);  // other events of the batch are not held back
  Frame();
  EXPECT_TRUE(F(0).up);
  EXPECT_EQ(F(0).startScreenPosition, glm::vec2(10.f, 10.f));
  EXPECT_TRUE(in.GetKeyDown(Key::V));
  Frame();
  EXPECT_TRUE(F(0).down);
  EXPECT_EQ(F(0).startScreenPosition, glm::vec2(500.f, 400.f));
  EXPECT_EQ(F(0).screenPosition, glm::vec2(510.f, 400.f));
}

TEST_F(InputStateTest, UiClaimSeesTheDownPositionAndFlagsTheFinger) {
  std::vector<engine::FingerEvent> asked;
  in.uiClaim = [&](const engine::FingerEvent& e) {
    asked.push_back(e);
    return e.screenPosition.x < 100.f;  // a button along the left edge
  };
  in.QueueFingerDown(1, {50.f, 200.f});
  in.QueueFingerDown(2, {600.f, 200.f});
  Frame();
  in.QueueFingerMove(1, {60.f, 200.f});
  Frame();
  ASSERT_EQ(asked.size(), 2u);  // once per finger, at its down only
  EXPECT_EQ(asked[0].fingerId, 1);
  EXPECT_EQ(asked[0].screenPosition, glm::vec2(50.f, 200.f));
  EXPECT_TRUE(F(1).overUI);
  EXPECT_FALSE(F(2).overUI);
}

TEST_F(InputStateTest, ReleaseAllLiftsEverythingWithoutTaps) {
  in.QueueFingerDown(1, {5.f, 5.f});
  in.QueueKeyDown(Key::A);
  Frame();
  in.QueueReleaseAll();
  Frame();
  EXPECT_TRUE(F(1).up);
  EXPECT_FALSE(F(1).tap);
  EXPECT_TRUE(in.GetKeyUp(Key::A));
  EXPECT_FALSE(in.GetKey(Key::A));
}

TEST_F(InputStateTest, ScrollAddsUpWithinAFrameAndIsGoneTheNext) {
  in.QueuePointerMove({50.f, 60.f});
  Frame();
  EXPECT_EQ(in.scrollDelta(), 0.f);
  EXPECT_EQ(in.scrollPosition(), glm::vec2(50.f, 60.f)) << "no scroll: where the cursor is";

  in.QueueScroll(1.f, {100.f, 200.f});
  in.QueueScroll(-0.25f, {120.f, 210.f});  // a smooth wheel's fractions, the last one where the cursor went
  EXPECT_EQ(in.scrollDelta(), 0.f) << "nothing changes until the frame starts";
  Frame();
  EXPECT_FLOAT_EQ(in.scrollDelta(), 0.75f);
  EXPECT_EQ(in.scrollPosition(), glm::vec2(120.f, 210.f));
  EXPECT_EQ(in.pointerPosition(), glm::vec2(120.f, 210.f)) << "a wheel turns where the cursor is";

  Frame();
  EXPECT_EQ(in.scrollDelta(), 0.f);
  in.QueueReleaseAll();  // losing focus takes no scroll back
  in.QueueScroll(2.f, {0.f, 0.f});
  Frame();
  EXPECT_FLOAT_EQ(in.scrollDelta(), 2.f);
}

TEST_F(InputStateTest, TheCursorHoversWithoutAButtonAndLeaves) {
  Frame();
  EXPECT_FALSE(in.pointerPresent());
  in.QueuePointerMove({300.f, 400.f});
  in.QueuePointerMove({310.f, 420.f});
  EXPECT_FALSE(in.pointerPresent());
  Frame();
  EXPECT_TRUE(in.pointerPresent());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(310.f, 420.f));
  EXPECT_TRUE(in.fingers().empty()) << "hovering is no touch";

  in.QueueFingerDown(0, {500.f, 100.f});  // fingers are fingers: only the cursor's own events move it
  in.QueueReleaseAll();
  Frame();
  Frame();
  EXPECT_TRUE(in.pointerPresent());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(310.f, 420.f));

  in.QueuePointerLeave();
  Frame();
  EXPECT_FALSE(in.pointerPresent());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(310.f, 420.f)) << "where it was last seen";
  in.QueuePointerLeave();
  in.QueuePointerMove({5.f, 5.f});  // in order: back in
  Frame();
  EXPECT_TRUE(in.pointerPresent());
}

TEST_F(InputStateTest, OrientationFollowsTheScreenShapeUntilTheDeviceSaysOtherwise) {
  EXPECT_EQ(in.deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
  in.SetScreenSize(720, 1280);
  EXPECT_EQ(in.deviceOrientation(), engine::DeviceOrientation::Portrait);
  in.SetScreenSize(0, 500);  // ignored
  EXPECT_EQ(in.screenWidth(), 720);
  in.SetDeviceOrientation(engine::DeviceOrientation::FaceUp);
  EXPECT_EQ(in.deviceOrientation(), engine::DeviceOrientation::FaceUp);
}

}  // namespace
