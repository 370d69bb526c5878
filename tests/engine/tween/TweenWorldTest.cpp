// The tween manager as the world runs it: once per frame, game clock or real time, owners as targets.
#include <gtest/gtest.h>

#include "engine/scene/HandleImpl.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldTest.h"

namespace {

class TweenWorldTest : public WorldTest {};

TEST_F(TweenWorldTest, GameClockStopsAtTimeScaleZeroRealTimeRunsOn) {
  float game = 0.f, real = 0.f;
  world->tweens().To([&] { return game; }, [&](float v) { game = v; }, 1.f, 1.f).SetEase(engine::Ease::Linear);
  world->tweens()
      .To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true);
  world->time().SetTimeScale(0.f);
  // Thirty frames of 1/60 s bring the real-time tween halfway; the game tween must not move even
  // by the first frame.
  Frames(30);
  EXPECT_EQ(game, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenWorldTest, OwnersKillTheirTweensAndDestroyedOwnersDropThem) {
  engine::GameObject& hud = Make("hud");
  engine::GameObject& gift = Make("gift");
  int fired = 0;
  world->tweens().DelayedCall(0.5f, [&] { fired += 1; }).SetTarget(&hud);
  // SetTarget is a tag to kill by, as done for hud below, while SetLink follows the life of the
  // object, so destroying gift is enough.
  world->tweens().DelayedCall(0.5f, [&] { fired += 10; }).SetLink(gift.handle());
  world->tweens().KillTarget(&hud);
  world->Destroy(gift);
  // One second, twice the delay, so a surviving call would have fired.
  Frames(60);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(world->tweens().ActiveCount(), 0u);
}

}  // namespace
