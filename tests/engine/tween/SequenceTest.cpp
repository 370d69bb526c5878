/*
 * Builds sequences of tweens, moves them on by hand-fed steps and checks where items sit on the
 * timeline, in which order callbacks run and how a sequence ends. The fixture owns the manager and
 * one float that its tweens drive; tests step the manager, then read the float and the recorded
 * events. Step feeds the same time to both clocks, so the test that tells the clocks apart calls
 * Update itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "support/LogCheckedTest.h"

namespace engine {
namespace {

class SequenceTest : public LogCheckedTest {
 protected:
  // The getter reads scale when the tween starts, not when it is built, so chained tweens can
  // follow on from each other. Linear ease keeps the midpoints easy to work out.
  Tween ScaleTo(float end, float duration) {
    return tweens.To([this] { return scale; }, [this](float v) { scale = v; }, end, duration).SetEase(Ease::Linear);
  }
  void Step(float dt) { tweens.Update(dt, dt); }

  TweenManager tweens;
  float scale = 1.f;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, ThereAndBackTakesEachStartWhenReached) {
  Sequence pulse = tweens.CreateSequence();
  pulse.Append(ScaleTo(1.2f, 0.125f)).Append(ScaleTo(1.f, 0.125f));
  pulse.OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(pulse.duration(), 0.25f);
  Step(0.0625f);
  EXPECT_FLOAT_EQ(scale, 1.1f);
  Step(0.0625f);
  EXPECT_FLOAT_EQ(scale, 1.2f);
  Step(0.0625f);
  EXPECT_FLOAT_EQ(scale, 1.1f);  // the way back starts from 1.2, taken when the timeline reached it
  EXPECT_TRUE(events.empty());
  Step(0.0625f);
  EXPECT_EQ(scale, 1.f);
  EXPECT_EQ(events, std::vector<std::string>{"done"});
  // The finished sequence has left the manager, and its two children do not linger as tweens of
  // their own.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, OneLongStepPlaysItemsInTimelineOrder) {
  float other = 0.f;
  Sequence s = tweens.CreateSequence();
  // Timeline: grow runs from 0 to 0.5 with the joined tween beside it from 0 to 0.25, the interval
  // lasts to 1, then a 0.25 delay and the shrink end at 1.5.
  s.AppendCallback([&] { events.push_back("begin"); })
      .Append(ScaleTo(2.f, 0.5f).OnStart([&] { events.push_back("grow " + std::to_string(scale)); }).OnComplete([&] {
        events.push_back("grown");
      }))
      .Join(tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.25f).OnComplete([&] {
        events.push_back("joined");
      }))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("after interval"); })
      .Append(
          ScaleTo(0.f, 0.25f).SetDelay(0.25f).OnStart([&] { events.push_back("shrink " + std::to_string(scale)); }));
  s.SetDelay(1.f).OnStart([&] { events.push_back("sequence start"); });
  // The sequence's own one-second delay is not part of its duration.
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  Step(0.5f);
  EXPECT_TRUE(events.empty());
  Step(10.f);
  // Within one step an item is played to its end before the next begins, so "grown" (at 0.5) comes
  // before "joined" (at 0.25). "shrink 2.000000" shows that the last tween took its start value
  // after the growth had ended.
  EXPECT_EQ(events, (std::vector<std::string>{"sequence start", "begin", "grow 1.000000", "grown", "joined",
                                              "after interval", "shrink 2.000000"}));
  EXPECT_EQ(scale, 0.f);
  EXPECT_EQ(other, 1.f);
}

TEST_F(SequenceTest, IntervalAndJoinPositions) {
  Sequence s = tweens.CreateSequence();
  // Insert places the call at an absolute time without moving the other items, so the tween still
  // runs from 0.5 to 1.5 and is halfway, at 2, after one second.
  s.AppendInterval(0.5f).Append(ScaleTo(3.f, 1.f)).Insert(0.f, tweens.DelayedCall(0.25f, [&] {
    events.push_back("at 0.25");
  }));
  Step(0.25f);
  EXPECT_EQ(events, std::vector<std::string>{"at 0.25"});
  EXPECT_EQ(scale, 1.f);
  Step(0.75f);
  EXPECT_FLOAT_EQ(scale, 2.f);
}

TEST_F(SequenceTest, KillByAChildsTargetAndKillCompleting) {
  int rect = 0;
  int completions = 0;
  Sequence a = tweens.CreateSequence();
  a.Append(ScaleTo(2.f, 1.f).SetTarget(&rect)).AppendCallback([&] { events.push_back("callback"); });
  a.OnComplete([&] { ++completions; });
  Step(0.5f);
  EXPECT_TRUE(tweens.IsTweening(&rect));
  // The target belongs to the child, yet the whole sequence goes with it: scale stays at 1.5, and
  // neither the later callback nor on-complete runs.
  tweens.KillTarget(&rect);
  Step(1.f);
  EXPECT_FLOAT_EQ(scale, 1.5f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(completions, 0);

  Sequence b = tweens.CreateSequence();
  b.Append(ScaleTo(4.f, 1.f)).AppendCallback([&] { events.push_back("callback"); }).Append(ScaleTo(3.f, 1.f));
  b.SetTarget(&rect).OnComplete([&] { ++completions; });
  Step(0.25f);
  // Completing plays the remaining items in order, so the callback between the tweens runs and the
  // value ends on 3, the last end, not on 4.
  tweens.KillTarget(&rect, /*complete=*/true);
  EXPECT_EQ(scale, 3.f);
  EXPECT_EQ(events, std::vector<std::string>{"callback"});
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ChildClockIsTheSequences) {
  Sequence s = tweens.CreateSequence();
  // The sequence's clock overrides the child's SetUpdate(false). Just the real clock moves below,
  // and the child still gets halfway from 1 to 2.
  s.Append(ScaleTo(2.f, 1.f).SetUpdate(false)).SetUpdate(true);
  tweens.Update(0.f, 0.5f);
  EXPECT_FLOAT_EQ(scale, 1.5f);
}

TEST_F(SequenceTest, NestedSequencesAndBadAppends) {
  // Matches both refusals below; the count at the end of the test makes sure there were exactly
  // two.
  log.ExpectContaining(LogLevel::Warning, "[Tween] Sequence");
  Sequence inner = tweens.CreateSequence();
  inner.Append(ScaleTo(2.f, 0.5f)).Append(ScaleTo(1.f, 0.5f));
  Sequence outer = tweens.CreateSequence();
  outer.Append(inner).Append(ScaleTo(5.f, 1.f));
  outer.Append(outer);  // itself: refused
  Tween started = ScaleTo(9.f, 1.f);
  started.Kill();
  outer.Append(started);  // no longer active: refused
  EXPECT_FLOAT_EQ(outer.duration(), 2.f);
  // The inner sequence now belongs to the outer one and is no longer counted by itself, and the
  // killed tween is gone.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 2.f);
  // At 1.5 s the inner sequence has brought scale back to 1 and the last tween is halfway from 1
  // to 5.
  Step(1.f);
  EXPECT_FLOAT_EQ(scale, 3.f);
  Step(0.5f);
  EXPECT_EQ(scale, 5.f);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace engine
