/*
 * Steps a tween manager by hand and checks when start values are taken, which clock moves a tween,
 * what killing, completing, pausing and failing do, and how different value types are blended. The
 * fixture owns a manager, a float and a list of events; ToValue builds a tween on the float and
 * Step feeds one time to both clocks. Update takes game time first and real time second, and the
 * clock test passes them separately. Callbacks run inside Update or inside a completing kill, so
 * results can be read straight afterwards.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/util/Random.h"
#include "support/LogCheckedTest.h"

namespace engine {
namespace {

class TweenManagerTest : public LogCheckedTest {
 protected:
  // Leaves the ease at its default; tests that expect midpoints worked out by hand add Linear.
  Tween ToValue(float end, float duration) {
    return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }

  TweenManager tweens;
  float value = 0.f;
  std::vector<std::string> events;
};

TEST_F(TweenManagerTest, StartValueIsTakenWhenTheDelayEnds) {
  ToValue(10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { events.push_back("start"); });
  Step(0.25f);
  EXPECT_EQ(value, 0.f);
  EXPECT_TRUE(events.empty());
  value = 4.f;  // someone moves the value during the delay
  // Ends the delay exactly (0.25 + 0.25), so the tween starts from 4 with no time played yet. Half
  // a second later it stands at 4 + (10 - 4) * 0.5 = 7.
  Step(0.25f);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(value, 4.f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 7.f);
  Step(0.5f);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DelayLeftoverCarriesIntoTheTweenAndDefaultEaseApplies) {
  ToValue(10.f, 1.f).SetDelay(0.25f);
  // The first 0.25 uses up the delay and the remaining 0.5 is played at once, half of the tween's
  // second.
  Step(0.75f);
  EXPECT_FLOAT_EQ(value, 10.f * EaseValue(kDefaultEase, 0.5f));
}

TEST_F(TweenManagerTest, CompletionRunsInsideUpdateAndZeroDurationWaitsForIt) {
  bool done = false;
  // A zero-duration tween does nothing on creation. Finishing there would be too early for
  // OnComplete, which is chained on afterwards.
  ToValue(5.f, 0.f).OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_EQ(value, 0.f);
  tweens.Update(0.f, 0.f);  // even a paused game clock completes it
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 5.f);

  bool called = false;
  tweens.DelayedCall(0.f, [&] { called = true; });
  EXPECT_FALSE(called);
  tweens.Update(0.f, 0.f);
  EXPECT_TRUE(called);
}

TEST_F(TweenManagerTest, GameClockAndRealTime) {
  float real = 0.f;
  ToValue(1.f, 1.f).SetEase(Ease::Linear);
  // SetUpdate(true) makes the tween follow Update's second argument instead of the first.
  tweens.To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  bool gameCall = false, realCall = false;
  tweens.DelayedCall(0.5f, [&] { gameCall = true; });
  tweens.DelayedCall(0.5f, [&] { realCall = true; }).SetUpdate(true);
  tweens.Update(0.f, 0.5f);  // time scale 0
  EXPECT_EQ(value, 0.f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  EXPECT_FALSE(gameCall);
  EXPECT_TRUE(realCall);
  // Real time now totals 1.5 s, and the tween stops at exactly 1 without overshooting. Game time
  // totals 0.25 s, still short of the 0.5 s call.
  tweens.Update(0.25f, 1.f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(real, 1.f);
  EXPECT_FALSE(gameCall);
}

TEST_F(TweenManagerTest, KillRunsNothingKillCompletingJumpsToTheEnd) {
  int completions = 0;
  Tween plain = ToValue(10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Step(0.5f);
  // A plain kill leaves the value where it was, halfway at 5, and drops on-complete.
  plain.Kill();
  EXPECT_FALSE(plain.active());
  Step(1.f);
  EXPECT_FLOAT_EQ(value, 5.f);
  EXPECT_EQ(completions, 0);

  // Not started yet: completing takes the start value, runs on-start, sets the end and completes once.
  value = 2.f;
  Tween waiting = ToValue(8.f, 1.f)
                      .SetDelay(3.f)
                      .OnStart([&] { events.push_back("start"); })
                      .OnUpdate([&] { events.push_back("update " + std::to_string(static_cast<int>(value))); })
                      .OnComplete([&] { events.push_back("complete"); });
  Step(0.5f);
  // On-update runs after the end value is set, so it records 8, and it comes before on-complete.
  waiting.Kill(true);
  EXPECT_EQ(value, 8.f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update 8", "complete"}));
  // A second completing kill on a finished tween does nothing, hence still three events below.
  waiting.Kill(true);
  Step(1.f);
  EXPECT_EQ(events.size(), 3u);

  bool called = false;
  // For a delayed call, completing means calling it now, without waiting out the five seconds; a
  // plain kill drops it uncalled.
  tweens.DelayedCall(5.f, [&] { called = true; }).Kill(true);
  EXPECT_TRUE(called);
  called = false;
  tweens.DelayedCall(5.f, [&] { called = true; }).Kill();
  Step(10.f);
  EXPECT_FALSE(called);
}

TEST_F(TweenManagerTest, KillByTargetAndIdCoverTweensAndDelayedCalls) {
  int owner = 0, other = 0;
  // The calls add different powers of ten, so the sum tells which of them fired: 10 means the one
  // for other alone.
  int fired = 0;
  ToValue(1.f, 1.f).SetTarget(&owner);
  tweens.DelayedCall(1.f, [&] { fired += 1; }).SetTarget(&owner);
  tweens.DelayedCall(1.f, [&] { fired += 10; }).SetTarget(&other);
  tweens.DelayedCall(1.f, [&] { fired += 100; }).SetId("music");
  EXPECT_TRUE(tweens.IsTweening(&owner));
  tweens.KillTarget(&owner);
  EXPECT_FALSE(tweens.IsTweening(&owner));
  tweens.KillId("music");
  // The call for other is left; the tween and the call tagged with owner and the call with the id
  // are gone.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Step(1.f);
  EXPECT_EQ(fired, 10);
  EXPECT_EQ(value, 0.f);

  tweens.DelayedCall(1.f, [&] { fired += 1000; }).SetTarget(&owner);
  tweens.CompleteTarget(&owner);
  EXPECT_EQ(fired, 1010);
}

TEST_F(TweenManagerTest, CallbacksMayKillAndAddSafely) {
  float second = 0.f;
  // Declared ahead of the callback that captures it by reference and filled in later, because the
  // victim has to be added second to be reached second.
  Tween later;
  // The first completes this frame and kills the second before the update reaches it.
  ToValue(1.f, 0.f).OnComplete([&] {
    later.Kill();
    // Added during the update: first advances on the next update.
    tweens.DelayedCall(0.f, [&] { events.push_back("added"); });
  });
  later = tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.f, 0.f);
  // Both tweens have zero duration and would finish in this step; second staying at 0 shows that a
  // tween killed during the update is skipped.
  Step(0.1f);
  EXPECT_EQ(second, 0.f);
  EXPECT_TRUE(events.empty());
  Step(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"added"});

  // A tween killing itself from its update, and one completing itself, and KillAll from a callback.
  int completions = 0;
  Tween self;
  // The handle is declared before it is assigned so that the callback can refer to the tween it
  // belongs to. Killing itself here must not lead to on-complete.
  self = ToValue(5.f, 1.f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completions; });
  Tween finisher;
  // Completing from its own on-update must neither recurse without end nor run on-complete twice:
  // one completion is expected from the two tweens.
  finisher = ToValue(5.f, 1.f).OnUpdate([&] { finisher.Kill(true); }).OnComplete([&] { ++completions; });
  Step(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 5.f);
  ToValue(1.f, 1.f);
  // Sits between two tweens, so KillAll meets one already advanced in this update and one not yet
  // reached, besides the call that is running.
  tweens.DelayedCall(0.f, [&] { tweens.KillAll(); });
  ToValue(2.f, 1.f);
  Step(0.1f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DeadTargetsAreDroppedSilently) {
  bool alive = true;
  int sets = 0;
  bool completed = false;
  // The alive check is asked before the setter is used: once it turns false, sets stays at 1 and
  // on-complete is not run.
  tweens.To([&] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f).SetAlive([&] { return alive; }).OnComplete([&] {
    completed = true;
  });
  // SetLink takes any object with an alive() method like this one, so no scene is needed here.
  struct FakeHandle {
    bool* flag;
    bool alive() const { return *flag; }
  };
  bool linked = true;
  tweens.DelayedCall(0.5f, [&] { completed = true; }).SetLink(FakeHandle{&linked});
  Step(0.25f);
  EXPECT_EQ(sets, 1);
  alive = false;
  linked = false;
  Step(0.25f);
  // Would still run on-complete and the delayed call if the dead entries were left in the manager.
  tweens.KillAll(true);
  Step(1.f);
  EXPECT_EQ(sets, 1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, FromValuesAndRelativeEnds) {
  value = 3.f;
  // From turns the tween round: it starts at 0 and ends at the 3 held before, and the end of 10 is
  // dropped.
  ToValue(10.f, 1.f).From(0.f);
  EXPECT_EQ(value, 0.f);  // set at once
  Step(1.f);
  EXPECT_EQ(value, 3.f);

  // Without an argument the end passed to ToValue becomes the start, so the value jumps to 10 and
  // returns to 3.
  ToValue(10.f, 1.f).From();
  EXPECT_EQ(value, 10.f);
  Step(1.f);
  EXPECT_EQ(value, 3.f);

  // Relative to the current value: the start is 3 - 1 = 2, and the tween returns to 3.
  ToValue(2.f, 1.f).From(-1.f, /*relative=*/true);
  EXPECT_EQ(value, 2.f);
  Step(1.f);
  EXPECT_EQ(value, 3.f);

  // The end is worked out when the delay is over, so it is 4 + 5 = 9 and not 3 + 5.
  ToValue(5.f, 1.f).SetRelative().SetDelay(0.5f);
  value = 4.f;  // the offset applies to the value at the start
  Step(0.5f);
  Step(1.f);
  EXPECT_EQ(value, 9.f);
}

TEST_F(TweenManagerTest, PauseAndPlay) {
  int owner = 0;
  Tween t = ToValue(1.f, 1.f).SetEase(Ease::Linear).SetTarget(&owner);
  Step(0.25f);
  t.Pause();
  // Time that passes while paused is not made up later: 0.25 before and 0.25 after the pause give
  // 0.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_TRUE(t.paused());
  t.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tweens.PauseTarget(&owner);
  Step(1.f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tweens.PlayTarget(&owner);
  Step(1.f);
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenManagerTest, FailingCallbacksAreLoggedAndContained) {
  log.Expect(LogLevel::Error, "[Tween] setter failed: gone");
  log.Expect(LogLevel::Error, "[Tween] on-complete failed: oops");
  int sets = 0;
  // Added first on purpose for the check: the other tween still reaches 1, so an exception from
  // one does not stop the update of those behind it.
  tweens.To([] { return 0.f; },
            [&](float) {
              ++sets;
              throw std::runtime_error("gone");
            },
            1.f, 1.f);
  // The end value is set before on-complete runs, so its exception costs neither the value nor the
  // tween's removal.
  ToValue(1.f, 0.f).OnComplete([] { throw std::runtime_error("oops"); });
  Step(0.5f);
  Step(0.5f);
  EXPECT_EQ(sets, 1);  // dropped after its setter failed
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, VectorsRotationsAndNumbers) {
  glm::vec4 colour(1, 1, 1, 0);
  tweens.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0.5f, 1, 1), 1.f)
      .SetEase(Ease::Linear);
  glm::vec3 euler(0.f);
  // Plain vectors are blended component by component, so 720 degrees means two full turns, where a
  // quaternion would show no rotation at all.
  tweens.To([&] { return euler; }, [&](glm::vec3 e) { euler = e; }, glm::vec3(0, 0, 720), 1.f).SetEase(Ease::Linear);
  glm::quat rotation = glm::identity<glm::quat>();
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  // Quaternions are blended along the arc: half of a 90 degree turn is a 45 degree one.
  tweens.To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.f).SetEase(Ease::Linear);
  std::vector<float> counted;
  tweens.Number(0.f, 100.f, 1.f, [&](float v) { counted.push_back(v); }).SetEase(Ease::Linear);

  Step(0.5f);
  EXPECT_FLOAT_EQ(colour.y, 0.75f);
  EXPECT_FLOAT_EQ(colour.w, 0.5f);
  EXPECT_FLOAT_EQ(euler.z, 360.f);  // beyond a full turn, not wrapped
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.f, 1e-3f);
  Step(0.5f);
  EXPECT_EQ(euler.z, 720.f);
  EXPECT_NEAR(glm::dot(rotation, quarterTurn), 1.f, 1e-6f);
  // One value per update and none on creation: the starting 0 is not reported.
  EXPECT_EQ(counted, (std::vector<float>{50.f, 100.f}));
}

TEST_F(TweenManagerTest, ShakeIsReproducibleBoundedAndReturnsHome) {
  // A fresh manager, generator and position for each run leave the seed as the one difference
  // between paths.
  auto run = [](std::uint64_t seed) {
    TweenManager manager;
    Random random(seed);
    glm::vec3 position(5, 0, 0);
    std::vector<glm::vec3> path;
    manager.Shake([&] { return position; }, [&](glm::vec3 p) { position = p; }, 0.75f, glm::vec3(10, 10, 0), random);
    // Fifty frames of 1/60 s are about 0.83 s, past the 0.75 s duration, so the last point is
    // taken after the shake has ended and must be exactly home.
    for (int i = 0; i < 50; ++i) {
      manager.Update(1.f / 60.f, 1.f / 60.f);
      path.push_back(position);
    }
    return path;
  };
  const auto a = run(11), b = run(11), c = run(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.back(), glm::vec3(5, 0, 0));
  float widest = 0.f;
  for (const glm::vec3& p : a) {
    EXPECT_LE(std::abs(p.x - 5.f), 10.f + 1e-4f);
    EXPECT_LE(std::abs(p.y), 10.f + 1e-4f);
    EXPECT_EQ(p.z, 0.f);
    // Guards against a shake that keeps within its bounds by hardly moving.
    widest = std::max(widest, std::abs(p.x - 5.f) + std::abs(p.y));
  }
  EXPECT_GT(widest, 2.f);
}

TEST_F(TweenManagerTest, PunchOfOneHalfWaveIsAPulse) {
  glm::vec3 scale(1.f);
  // With a count of 1 the value swings out once and back: 1 + 0.2 at half the duration, and
  // exactly 1 at the end.
  tweens.Punch([&] { return scale; }, [&](glm::vec3 s) { scale = s; }, glm::vec3(0.2f), 0.25f, 1);
  Step(0.125f);
  EXPECT_NEAR(scale.x, 1.2f, 1e-6f);
  Step(0.125f);
  EXPECT_EQ(scale, glm::vec3(1.f));
}

TEST(TweenHandleTest, HandlesOutliveTheirManager) {
  Tween handle;
  {
    TweenManager tweens;
    handle = tweens.DelayedCall(1.f, [] {});
    EXPECT_TRUE(handle.active());
  }
  EXPECT_FALSE(handle.active());
  // Calls through a handle whose manager is gone must do nothing, and chaining setters on it must
  // still work.
  handle.Kill(true);
  handle.SetEase(Ease::Linear).SetDelay(1.f);
  EXPECT_FALSE(Tween().active());
}

}  // namespace
}  // namespace engine
