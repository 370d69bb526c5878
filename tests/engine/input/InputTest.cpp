#include "engine/input/Input.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

using engine::Input;
using engine::Key;

// Records, per hook, whether the back key read as "went down this frame".
struct BackKeyProbe : engine::ComponentT<BackKeyProbe> {
  std::vector<bool> inUpdate, inLateUpdate;
  void Update() override { inUpdate.push_back(Input::GetKeyDown(Key::Escape)); }
  void LateUpdate() override { inLateUpdate.push_back(Input::GetKeyDown(Key::Escape)); }
};

TEST(Input, QueuedEventsReachEveryReaderOfTheNextFrameAndOnlyThatFrame) {
  engine::World world;
  auto& probe = world.CreateGameObject("probe").AddComponent<BackKeyProbe>();
  world.Frame(1.f / 60.f);
  Input::QueueKeyDown(Key::Escape);
  Input::QueueFingerDown(7, {20.f, 30.f});
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));  // nothing changes until the frame starts
  EXPECT_EQ(Input::GetFinger(7), nullptr);
  world.Frame(1.f / 60.f);
  EXPECT_TRUE(Input::GetFinger(7) && Input::GetFinger(7)->down);
  world.Frame(1.f / 60.f);
  EXPECT_EQ(probe.inUpdate, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(probe.inLateUpdate, probe.inUpdate);
}

TEST(Input, EachWorldHasItsOwnInput) {
  {
    engine::World first;
    Input::SetScreenSize(640, 480);
    Input::QueueKeyDown(Key::V);
    first.Frame(1.f / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(Key::V));
  }
  engine::World second;
  second.Frame(1.f / 60.f);
  EXPECT_FALSE(Input::GetKeyDown(Key::V));
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
}

TEST(Input, TapAgeRunsOnTheUnscaledClockSoTapsWorkWhilePaused) {
  engine::World world;
  world.time().SetTimeScale(0.f);
  Input::QueueFingerDown(1, {300.f, 300.f});
  world.Frame(0.2f);
  Input::QueueFingerUp(1, {300.f, 300.f});
  world.Frame(0.2f);
  ASSERT_NE(Input::GetFinger(1), nullptr);
  EXPECT_NEAR(Input::GetFinger(1)->age, 0.2f, 1e-5f);
  EXPECT_TRUE(Input::GetFinger(1)->tap);
}

}  // namespace
