/*
 * Checks the static Input facade as seen through whole world frames: events are queued, a frame
 * starts and publishes them, and component hooks or the test then read the result. Expectations
 * depend on queueing before the Frame call that should show the event. The tests also cover state
 * belonging to one world at a time and finger ages while game time is paused.
 */
#include "engine/input/Input.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/LogCheckedTest.h"
#include "support/WorldTest.h"

namespace {

using engine::Input;
using engine::Key;

// Records, per hook, whether the back key read as "went down this frame", and the wheel notches read.
struct BackKeyProbe : engine::ComponentT<BackKeyProbe> {
  // One entry is appended per frame, so an index is a frame number and the two hooks can be
  // compared entry by entry.
  std::vector<bool> inUpdate, inLateUpdate;
  std::vector<float> scrollInUpdate, scrollInLateUpdate;
  void Update() override {
    inUpdate.push_back(Input::GetKeyDown(Key::Escape));
    scrollInUpdate.push_back(Input::scrollDelta());
  }
  void LateUpdate() override {
    inLateUpdate.push_back(Input::GetKeyDown(Key::Escape));
    scrollInLateUpdate.push_back(Input::scrollDelta());
  }
};

using InputTest = WorldTest;
using InputWorldsTest = LogCheckedTest;

TEST_F(InputTest, QueuedEventsReachEveryReaderOfTheNextFrameAndOnlyThatFrame) {
  auto& probe = world->CreateGameObject("probe").AddComponent<BackKeyProbe>();
  // A quiet frame first, giving each record a leading entry with no press and no scroll.
  world->Frame(1.f / 60.f);
  Input::QueueKeyDown(Key::Escape);
  Input::QueueFingerDown(7, {20.f, 30.f});
  Input::QueueScroll(-1.f, {20.f, 30.f});
  Input::QueuePointerMove({40.f, 50.f});
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // nothing changes until the frame starts
  EXPECT_EQ(Input::GetFinger(7), nullptr);
  EXPECT_FALSE(Input::pointerPresent());
  world->Frame(1.f / 60.f);
  EXPECT_TRUE(Input::GetFinger(7) && Input::GetFinger(7)->down);
  EXPECT_EQ(Input::scrollPosition(), glm::vec2(20.f, 30.f));
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(40.f, 50.f));
  world->Frame(1.f / 60.f);
  EXPECT_EQ(probe.inUpdate, (std::vector<bool>{false, true, false}));
  // Update and LateUpdate must agree within a frame, so the press may not be consumed by the first
  // reader.
  EXPECT_EQ(probe.inLateUpdate, probe.inUpdate);
  EXPECT_EQ(probe.scrollInUpdate, (std::vector<float>{0.f, -1.f, 0.f}));
  EXPECT_EQ(probe.scrollInLateUpdate, probe.scrollInUpdate);
}

// Builds its own worlds one after the other.
TEST_F(InputWorldsTest, EachWorldHasItsOwnInput) {
  {
    // The inner scope destroys this world before the second is built, so the static calls never
    // face two worlds at once.
    engine::World first;
    Input::SetScreenSize(640, 480);
    Input::QueueKeyDown(Key::V);
    first.Frame(1.f / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(Key::V));
  }
  engine::World second;
  second.Frame(1.f / 60.f);
  EXPECT_FALSE(Input::GetKeyDown(Key::V));
  // The 640 x 480 set in the first world must not carry over; a new world starts at 1280 x 720.
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
}

TEST_F(InputTest, TapAgeRunsOnTheUnscaledClockSoTapsWorkWhilePaused) {
  world->time().SetTimeScale(0.f);
  Input::QueueFingerDown(1, {300.f, 300.f});
  world->Frame(0.2f);
  Input::QueueFingerUp(1, {300.f, 300.f});
  world->Frame(0.2f);
  ASSERT_NE(Input::GetFinger(1), nullptr);
  // The finger goes down at the start of the first frame and lifts one 0.2 s frame later. On the
  // scaled clock, stopped by a time scale of 0, its age would stay 0.
  EXPECT_NEAR(Input::GetFinger(1)->age, 0.2f, 1e-5f);
  EXPECT_TRUE(Input::GetFinger(1)->tap);
}

}  // namespace
