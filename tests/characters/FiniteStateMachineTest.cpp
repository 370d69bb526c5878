/*
 * Pins down the order in which the machine calls Enter and Exit when a state is changed,
 * initialised or cleared, and that each of these calls is announced once on the event bus. A table
 * of steps runs against the machine of one character, and one expected journal is checked against
 * both the probes' own lines and the recorder's bus entries. Two smaller tests cover the default
 * OnDone and the copying of a machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "characters/FiniteStateMachine.h"

namespace {

using Journal = std::vector<std::string>;

class FiniteStateMachineTest : public CharacterWorldTest {
 protected:
  std::shared_ptr<ProbeState> Probe(const char* name) {
    return std::make_shared<ProbeState>(*character, name, journal);
  }
  Journal journal;
};

TEST_F(FiniteStateMachineTest, EntriesAndExitsFollowTheCallsAndAreAnnouncedOnce) {
  struct Case {
    const char* what;
    std::function<void(FiniteStateMachine&, std::shared_ptr<ProbeState>, std::shared_ptr<ProbeState>)> steps;
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"change on an empty machine only enters",
       [](FiniteStateMachine& m, auto a, auto) { m.ChangeState(a); },
       {"A.Enter"}},
      {"change to another state exits first",
       [](FiniteStateMachine& m, auto a, auto b) {
         m.ChangeState(a);
         m.ChangeState(b);
       },
       {"A.Enter", "A.Exit", "B.Enter"}},
      {"change to the current state exits and re-enters it",
       [](FiniteStateMachine& m, auto a, auto) {
         m.ChangeState(a);
         m.ChangeState(a);
       },
       {"A.Enter", "A.Exit", "A.Enter"}},
      {"initialize over a current state does not exit it",
       [](FiniteStateMachine& m, auto a, auto b) {
         m.Initialize(a);
         m.Initialize(b);
       },
       {"A.Enter", "B.Enter"}},
      {"clear forgets without an exit",
       [](FiniteStateMachine& m, auto a, auto b) {
         m.ChangeState(a);
         m.Clear();
         m.ChangeState(b);
       },
       {"A.Enter", "B.Enter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    // Clear runs no Exit, so the previous case's state disappears without leaving a line in the
    // journal.
    character->fsm.Clear();
    // Created anew for each case, so it starts without entries and stops listening when the case
    // ends.
    FsmEventRecorder events;
    auto a = Probe("A"), b = Probe("B");
    c.steps(character->fsm, a, b);
    EXPECT_EQ(journal, c.expected);
    // One bus event per hook call, in the same order, carrying the state.
    ASSERT_EQ(events.entries.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // The expected text also describes the bus event: for "A.Exit" the ending selects
      // OnFSMStateExit and the first letter selects probe A.
      const bool enter = c.expected[i].ends_with(".Enter");
      EXPECT_EQ(events.entries[i].id, enter ? EventID::OnFSMStateEnter : EventID::OnFSMStateExit);
      EXPECT_EQ(events.entries[i].state, c.expected[i][0] == 'A' ? a.get() : b.get());
    }
  }
}

TEST_F(FiniteStateMachineTest, FreshStateHasACallableDoNothingOnDone) {
  auto a = Probe("A");
  // Calling an empty std::function throws, so a fresh state must already hold a callable for code
  // that calls OnDone without testing it.
  ASSERT_TRUE(static_cast<bool>(a->OnDone));
  a->OnDone();
  EXPECT_TRUE(journal.empty());
}

TEST_F(FiniteStateMachineTest, ACopiedCharacterStartsWithAnEmptyMachine) {
  character->fsm.ChangeState(Probe("A"));
  // A state is built for one owner, so the copied machine must not share it and starts with none.
  FiniteStateMachine copy(character->fsm);
  EXPECT_EQ(copy.CurrentState(), nullptr);
}

}  // namespace
