/*
 * Runs WaitingFiniteState frame by frame inside a character's state machine and checks when
 * progress is posted, when OnDone fires and how the "IsWaiting" animator flag follows. The Waiting
 * helper builds a state whose OnDone raises the fixture's done counter, and a test then hands it
 * to ChangeState and steps the world with Frames. Recorded OnFSMStateUpdate events show the
 * progress seen from outside, while elapsedTime, isTimeOut and process() are read from the state
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "characters/WaitingFiniteState.h"

namespace {

class TimerFiniteStateTest : public CharacterWorldTest {
 protected:
  TimerFiniteStateTest() { GameStateManager::Play(); }
  std::shared_ptr<WaitingFiniteState> Waiting(float seconds) {
    auto state = std::make_shared<WaitingFiniteState>(*character, character->fsm, seconds);
    // Captures the fixture, so done adds up over the states built here; a test that assigns its
    // own OnDone replaces this counting.
    state->OnDone = [this] { ++done; };
    return state;
  }
  int done = 0;
  std::vector<std::string> journal;
};

TEST_F(TimerFiniteStateTest, ZeroTimeFinishesOnTheFirstUpdateWithoutProgress) {
  FsmEventRecorder events;
  character->fsm.ChangeState(Waiting(0.f));
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(events.Of(EventID::OnFSMStateUpdate).empty());
  Frames(3);
  EXPECT_EQ(done, 1) << "OnDone runs once";
}

TEST_F(TimerFiniteStateTest, ProgressStaysBelowOneAndOnDoneFollowsOnTheNextUpdate) {
  FsmEventRecorder events;
  auto state = Waiting(0.1f);
  character->fsm.ChangeState(state);
  int frames = 0;
  // The limit of 100 ends the loop if OnDone never comes, and the frame count below then fails
  // instead of the test hanging.
  while (done == 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  const auto updates = events.Of(EventID::OnFSMStateUpdate);
  ASSERT_FALSE(updates.empty());
  // 0.1 s at 1/60 s: progress in frames 1..6 (elapsed 0 .. 5/60), OnDone in frame 7.
  EXPECT_EQ(updates.size(), 6u);
  EXPECT_EQ(frames, 7);
  EXPECT_FLOAT_EQ(updates.front().update.process, 0.f);
  // The last update has elapsed 5/60 s, so its progress is about 0.083 / 0.1 = 0.83.
  EXPECT_LT(updates.back().update.process, 1.f);
  EXPECT_FLOAT_EQ(updates.back().update.total, 0.1f);
  EXPECT_FLOAT_EQ(updates.back().update.elapsed, updates.back().update.process * 0.1f);
  for (const auto& u : updates) EXPECT_EQ(u.state, state.get());
  EXPECT_TRUE(state->isTimeOut);
}

TEST_F(TimerFiniteStateTest, ReenteringRestartsTheTimer) {
  auto state = Waiting(1.f);
  character->fsm.ChangeState(state);
  Frames(30);
  // The first frame reports elapsed 0, so 30 frames give about 29/60 = 0.48 s.
  EXPECT_GT(state->elapsedTime, 0.4f);
  character->fsm.ChangeState(state);
  // No frame runs after the second ChangeState, so the reset has to happen on entry, not in the
  // next update.
  EXPECT_EQ(state->elapsedTime, 0.f);
  EXPECT_FALSE(state->isTimeOut);
}

TEST_F(TimerFiniteStateTest, ProcessDividesByOneWhenTheTotalIsNotPositive) {
  auto state = Waiting(-2.f);
  // The state is never entered; elapsedTime is set by hand to test the division alone. With -2
  // replaced by 1, 0.5 gives 0.5, and 3 is capped at 1.
  state->elapsedTime = 0.5f;
  EXPECT_FLOAT_EQ(state->process(), 0.5f);
  state->elapsedTime = 3.f;
  EXPECT_FLOAT_EQ(state->process(), 1.f);
}

TEST_F(TimerFiniteStateTest, WaitingHoldsIsWaitingWhileCurrent) {
  character->fsm.ChangeState(Waiting(1.f));
  EXPECT_TRUE(animator->GetBool("IsWaiting"));
  character->fsm.ChangeState(Waiting(1.f));
  EXPECT_TRUE(animator->GetBool("IsWaiting")) << "exit of the old, then entry of the new";
  character->fsm.Clear();
  character->fsm.ChangeState(std::make_shared<ProbeState>(*character, "P", journal));
  EXPECT_TRUE(animator->GetBool("IsWaiting")) << "a cleared state is never exited";
}

TEST_F(TimerFiniteStateTest, OnDoneMayReplaceTheStateThatIsRunning) {
  // The finished state is owned by the machine only; its OnDone swaps in the next one while it is still running.
  auto next = std::make_shared<ProbeState>(*character, "Next", journal);
  {
    auto first = Waiting(0.f);
    first->OnDone = [this, next] { character->fsm.ChangeState(next); };
    character->fsm.ChangeState(first);
  }
  // The first frame ends the zero-length wait and swaps the state; the second runs the machine
  // with the new one.
  Frames(2);
  EXPECT_EQ(character->CurrentState(), next.get());
}

}  // namespace
