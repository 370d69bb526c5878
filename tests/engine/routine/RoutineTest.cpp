/*
 * Starts coroutines on a component and steps the world frame by frame to check when each wait
 * resumes. StartRoutine runs the body up to its first suspension; after that Frames drives it, and
 * the bodies note frame numbers or trace entries for comparison. The tests cover frame, time,
 * end-of-frame and condition waits, nesting, waiting on a handle, and the ways a sequence ends
 * early. Several also check runningCount, so finished or stopped sequences must leave the
 * scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "support/WorldTest.h"

namespace {

// Owns the sequences and logs its LateUpdate, so a test can place end-of-frame steps relative to
// it.
class Owner : public engine::ComponentT<Owner> {
 public:
  std::vector<std::string> trace;
  void LateUpdate() override { trace.push_back("late"); }
};

class RoutineTest : public WorldTest {
 protected:
  // Made while the fixture is constructed, after the WorldTest base, so each test starts with a
  // fresh owner at frame 0.
  Owner& owner = Make("owner").AddComponent<Owner>();
  int FrameOf() const { return world->time().frameCount(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameResumesNextFrame) {
  std::vector<int> frames;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // local that outlives the frames stepped below. A temporary lambda would be gone by the first
  // resume.
  auto seq = [&]() -> engine::Routine {
    frames.push_back(FrameOf());
    co_await engine::NextFrame{};
    frames.push_back(FrameOf());
    co_await engine::NextFrame{};
    frames.push_back(FrameOf());
  };
  owner.StartRoutine(seq());
  EXPECT_EQ(frames, (std::vector<int>{0}));
  Frames(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  int gameDone = -1, realDone = -1;
  auto game = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.5f};
    gameDone = FrameOf();
  };
  auto real = [&]() -> engine::Routine {
    co_await engine::WaitRealtime{0.5f};
    realDone = FrameOf();
  };
  owner.StartRoutine(game());
  Frames(30);
  EXPECT_EQ(gameDone, 30);  // 30 frames of 1/60 s
  // Reset so the second run can be told apart from the first, which ended at frame 30.
  gameDone = -1;
  world->time().SetTimeScale(0.f);
  owner.StartRoutine(game());
  owner.StartRoutine(real());
  Frames(120);
  EXPECT_EQ(gameDone, -1);  // never resumes while time stands still
  // Started at frame 30, the real-time wait needs 0.5 s, another 30 frames of 1/60 s, and so ends
  // at frame 60.
  EXPECT_EQ(realDone, 60);
}

TEST_F(RoutineTest, ZeroSecondWaitTakesOneFrame) {
  int resumed = -1;
  auto seq = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.f};
    resumed = FrameOf();
  };
  owner.StartRoutine(seq());
  // Even a wait of zero suspends: the code after it has not run when StartRoutine returns.
  EXPECT_EQ(resumed, -1);
  Frames(1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
  auto seq = [&]() -> engine::Routine {
    co_await engine::EndOfFrame{};
    owner.trace.push_back("end");
    co_await engine::EndOfFrame{};
    owner.trace.push_back("end2");
  };
  owner.StartRoutine(seq());
  Frames(2);
  // The second wait begins during the end of frame 1 and must not finish in that same phase, so
  // "end2" comes after the next "late".
  EXPECT_EQ(owner.trace, (std::vector<std::string>{"late", "end", "late", "end2"}));
}

TEST_F(RoutineTest, NestedSequenceRunsAtOnceAndParentContinuesWhenItEnds) {
  std::vector<std::string> trace;
  auto child = [&]() -> engine::Routine {
    trace.push_back("child-start");
    co_await engine::NextFrame{};
    trace.push_back("child-end");
  };
  auto parent = [&]() -> engine::Routine {
    trace.push_back("parent-start");
    co_await child();
    trace.push_back("parent-after@" + std::to_string(FrameOf()));
  };
  owner.StartRoutine(parent());
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
  Frames(1);
  // The parent goes on in the same frame in which the child ends, with no extra frame lost, hence
  // "@1".
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after@1"}));
  EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOwnerStopsSequencesDisablingComponentDoesNot) {
  int steps = 0;
  auto seq = [&]() -> engine::Routine {
    for (;;) {
      ++steps;
      co_await engine::NextFrame{};
    }
  };
  owner.StartRoutine(seq());
  owner.SetEnabled(false);
  Frames(2);
  // One step runs at the start and one in each of two frames, giving 3 although the component is
  // disabled.
  EXPECT_EQ(steps, 3);
  owner.gameObject().SetActive(false);
  owner.gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(steps, 3);  // stopped, and not resumed by re-activation
  EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, SequenceThatDeactivatesItsOwnObjectStopsSafely) {
  int after = 0;
  auto seq = [&]() -> engine::Routine {
    co_await engine::NextFrame{};
    owner.gameObject().SetActive(false);
    ++after;  // runs to the next suspension point, then is torn down
    co_await engine::NextFrame{};
    ++after;
  };
  owner.StartRoutine(seq());
  Frames(3);
  // The body gets one resume, in frame 1, where it switches off its own object. The frames left
  // over must not bring it back for the second increment.
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StopOneLeavesOthersAndWaitUntilPolls) {
  bool flag = false;
  int a = 0, b = 0;
  auto loopA = [&]() -> engine::Routine {
    for (;;) {
      ++a;
      co_await engine::NextFrame{};
    }
  };
  auto waiter = [&]() -> engine::Routine {
    // The condition is asked again as frames pass; the flag flips between frames, so b rises once
    // in the second batch.
    co_await engine::WaitUntil{[&] { return flag; }};
    ++b;
  };
  engine::RoutineHandle ha = owner.StartRoutine(loopA());
  owner.StartRoutine(waiter());
  Frames(2);
  owner.StopRoutine(ha);
  flag = true;
  Frames(2);
  // One step at the start and two frames make 3; the stopped loop adds nothing in the last two
  // frames.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, ExceptionAbortsOnlyThatSequence) {
  // The exception's text is expected in an error log entry.
  log.ExpectContaining(engine::LogLevel::Error, "bad step");
  int other = 0;
  auto bad = [&]() -> engine::Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("bad step");
  };
  auto good = [&]() -> engine::Routine {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    ++other;
  };
  owner.StartRoutine(bad());
  owner.StartRoutine(good());
  Frames(3);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(world->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatSequence) {
  std::vector<int> ends;
  auto slow = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.1f};
    ends.push_back(FrameOf());
  };
  engine::RoutineHandle h = owner.StartRoutine(slow());
  // The handle is captured by value, so the waiting coroutine reads the lambda's own copy.
  auto waiter = [&, h]() -> engine::Routine {
    co_await h;
    ends.push_back(FrameOf());
  };
  owner.StartRoutine(waiter());
  Frames(10);
  ASSERT_EQ(ends.size(), 2u);
  // Equal frames are allowed: the waiter may resume in the frame in which the slow sequence ends,
  // but not before it.
  EXPECT_LE(ends[0], ends[1]);
}

}  // namespace
