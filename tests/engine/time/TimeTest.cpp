// The world's clocks across one long frame: game time is capped, real time is not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldTest.h"

namespace {

// Has no behaviour of its own; it gives the test a component on which to start routines.
class TimedOwner : public engine::ComponentT<TimedOwner> {};

class TimeTest : public WorldTest {};

TEST_F(TimeTest, ALongFrameCountsInFullOnTheUnscaledClockOnly) {
  struct Case {
    const char* what;
    float timeScale;
    float frame;
    double gameAdvance;
    double unscaledAdvance;
  };
  // The cap of 1/3 s applies after the scale. At 0.25 a two-second frame is 0.5 s of game time,
  // cut to 1/3; capping first would give 1/12. Negative, NaN and infinite frames count as zero on
  // both clocks.
  const Case cases[] = {
      {"a two-second frame while paused", 0.f, 2.f, 0.0, 2.0},
      {"a two-second frame at normal speed", 1.f, 2.f, 1.0 / 3.0, 2.0},
      {"a two-second frame in slow motion", 0.25f, 2.f, 1.0 / 3.0, 2.0},
      {"a short frame in slow motion", 0.25f, 0.1f, 0.025, 0.1},
      {"a frame shorter than the cap", 2.f, 0.1f, 0.2, 0.1},
      {"a negative frame", 1.f, -1.f, 0.0, 0.0},
      {"a frame of no number", 1.f, std::numeric_limits<float>::quiet_NaN(), 0.0, 0.0},
      {"an endless frame", 1.f, std::numeric_limits<float>::infinity(), 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Time& time = world->time();
    time.SetTimeScale(c.timeScale);
    Frames(1);  // the scale applies from the next frame on
    // The world is shared by all rows and its clocks run on, so differences are compared and not
    // totals.
    const double game = time.timeAsDouble(), unscaled = time.unscaledTimeAsDouble();
    const double wall = time.wallClockSeconds();
    world->Frame(c.frame);
    EXPECT_NEAR(time.timeAsDouble() - game, c.gameAdvance, 1e-6);
    EXPECT_NEAR(time.unscaledTimeAsDouble() - unscaled, c.unscaledAdvance, 1e-6);
    // The wall clock advances here by the frame lengths passed in, not by time really spent, so
    // long rows do not slow the test.
    EXPECT_NEAR(time.wallClockSeconds() - wall, c.unscaledAdvance, 1e-6) << "the headless wall clock";
    EXPECT_NEAR(time.unscaledDeltaTime(), c.unscaledAdvance, 1e-6);
    // A NaN or infinity added once to a running total would stay in it and spoil the rows that
    // follow.
    EXPECT_TRUE(std::isfinite(time.timeAsDouble()) && std::isfinite(time.unscaledTimeAsDouble()));
  }
}

TEST_F(TimeTest, RealTimeWaitsAndTweensKeepUpWithAStall) {
  TimedOwner& owner = Make("owner").AddComponent<TimedOwner>();
  world->time().SetTimeScale(0.f);  // paused, as behind a popup or an advert
  bool waited = false, gameWaited = false;
  // Named, so the captures outlive the suspended sequences.
  auto realWait = [&]() -> engine::Routine {
    co_await engine::WaitRealtime{1.5f};
    waited = true;
  };
  auto gameWait = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.1f};
    gameWaited = true;
  };
  owner.StartRoutine(realWait());
  owner.StartRoutine(gameWait());
  float fade = 0.f;
  bool faded = false;
  // SetUpdate(true) puts the tween on the unscaled clock; on the game clock it would stand still
  // at scale 0.
  world->tweens()
      .To([&] { return fade; }, [&](float v) { fade = v; }, 1.f, 2.f)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([&] { faded = true; });
  Frames(1);
  // Covers the 1.5 s wait and the 2 s tween in one go. Were real time capped at 1/3 s as game time
  // is, neither would end here.
  world->Frame(2.f);
  EXPECT_TRUE(waited) << "1.5 s of real time passed in one frame";
  EXPECT_TRUE(faded) << "a two-second real-time tween ends with a two-second frame";
  EXPECT_EQ(fade, 1.f);
  EXPECT_FALSE(gameWaited) << "no game time passes while paused";
}

}  // namespace
