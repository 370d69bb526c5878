/*
 * Drives crewmates through their schedules in a simulated world, frame by frame, and checks the
 * order of states, the timing and the messages on the bus. A test makes its crewmate, calls Init,
 * then InitSchedule, and only then Play, because the chain starts with play. Progress is read from
 * the live state object or from a BusRecorder that is set up before the events it has to hear.
 * Kills, found bodies, a push and an ejection are injected along the way to see whether the work
 * goes on, starts over or is left alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NpcTestSupport.h"
#include "characters/WaitingFiniteState.h"
#include "npc/EnemyStandingFiniteState.h"
#include "npc/FearFiniteState.h"
#include "npc/GroundDistance.h"
#include "npc/WorkingFiniteState.h"

namespace {

using npctest::BusRecorder;

class ScheduleChainTest : public npctest::NpcWorldTest {
 protected:
  // Runs frames until `done` holds (at most `limit` frames); the number of frames run.
  template <class Pred>
  int RunUntil(Pred done, int limit = 60 * 60) {
    // The condition is tested after each frame, so one that already holds still costs a frame and
    // returns 1. A timeout gives -1, which is why callers assert a result above 0. The default
    // limit of 3600 frames is one minute at 60 frames a second.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (done()) return frame;
    }
    return -1;
  }
  // Posts a kill of someone else, as the victim's death does.
  void KillSomeoneElse(engine::GameObject& victim) {
    EventDispatcher::Instance()->PostEvent(EventID::OnEnemyDie, MessageEnemyDie{victim.handle(), AttackType::Knife});
  }
  // Null both for a state of another type and for no state at all, since dynamic_cast of a null
  // pointer gives null. That lets the wait conditions call it on every frame.
  template <class S>
  static S* As(CrewmateController& c) {
    return dynamic_cast<S*>(c.CurrentState());
  }
};

TEST_F(ScheduleChainTest, WalksPointsInOrderAndCountsOnlyWorkPoints) {
  CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  const std::vector<SchedulePoint*> points = {&MakePoint({3.f, 0.f, 8.f}, ScheduleType::WORK, 2.f),
                                              &MakePoint({8.f, 0.f, 8.f}, ScheduleType::WAIT, 1.f),
                                              &MakePoint({8.f, 0.f, 3.f}, ScheduleType::WORK, 1.f)};
  crew.Init({3.f, 0.f, 3.f});
  // Three points give 1 + 3 * 2 + 1 = 8 states: the opening wait, a walk and a stay for each
  // point, and the finishing wait.
  crew.InitSchedule({points[0], points[1], points[2]});
  // The chain: wait 1 s, (walk, work/wait) per point, the finishing wait.
  ASSERT_EQ(crew.allStates.size(), 8u);
  EXPECT_EQ(crew.allStates.back(), crew.finish);
  EXPECT_EQ(crew.CurrentState(), nullptr) << "the chain starts with play, not when built";

  // The recorder must exist before Play, or the first states entered would be missing from it.
  BusRecorder bus({EventID::OnEnemyScheduleDone, EventID::OnEnemyScheduleFinish, EventID::OnFSMStateEnter});
  Play();
  ASSERT_GT(RunUntil([&] { return bus.Count(EventID::OnEnemyScheduleFinish) == 1; }), 0);
  // Two of the three points are WORK points; the stay at the WAIT point posts no
  // OnEnemyScheduleDone.
  EXPECT_EQ(bus.Count(EventID::OnEnemyScheduleDone), 2);
  EXPECT_TRUE(crew.isTaskDone);
  EXPECT_EQ(bus.Of(EventID::OnEnemyScheduleFinish)[0].gameObject(), &crew.gameObject());

  // The walks went to the points in their order, and each work began within reach of its point.
  std::vector<glm::vec3> walks, works;
  // The destination and origin are read from the state objects after the chain has ended, so the
  // states must keep both values once they are left.
  for (const EventParam& p : bus.Of(EventID::OnFSMStateEnter)) {
    const FiniteState* s = FiniteState::FromEvent(p);
    if (auto* walk = dynamic_cast<const EnemyStandingFiniteState*>(s)) walks.push_back(walk->destination);
    if (auto* work = dynamic_cast<const WorkingFiniteState*>(s)) works.push_back(work->origin);
  }
  ASSERT_EQ(walks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(walks[i], points[i]->transform().position()) << "walk " << i;
  ASSERT_EQ(works.size(), 2u);
  EXPECT_LE(GroundDistance(works[0], points[0]->transform().position()), FiniteState::STOPPING_DISTANCE);
  // The second work belongs to points[2], because points[1] is a WAIT point and gives no
  // WorkingFiniteState.
  EXPECT_LE(GroundDistance(works[1], points[2]->transform().position()), FiniteState::STOPPING_DISTANCE);
}

TEST_F(ScheduleChainTest, EmptyListWaitsTwiceAndFinishes) {
  CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  crew.Init({3.f, 0.f, 3.f});
  crew.InitSchedule({});
  // Without points only the opening and the finishing wait remain: 1 + 0 * 2 + 1 = 2.
  ASSERT_EQ(crew.allStates.size(), 2u);
  BusRecorder bus({EventID::OnEnemyScheduleFinish, EventID::OnEnemyScheduleDone});
  Play();
  const int frames = RunUntil([&] { return bus.Count(EventID::OnEnemyScheduleFinish) == 1; });
  // Two seconds at 60 frames each make 120; the tolerance of 6 leaves room for frames spent on
  // changing states.
  EXPECT_NEAR(frames, 120, 6) << "1 s + 1 s of waiting";
  EXPECT_EQ(bus.Count(EventID::OnEnemyScheduleDone), 0);
}

TEST_F(ScheduleChainTest, FearInTheMiddleOfWorkRestartsTheFullWorkTime) {
  CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  engine::GameObject& victim = Make("Victim");
  crew.Init({3.f, 0.f, 3.f});
  crew.InitSchedule({&MakePoint({3.f, 0.f, 4.f}, ScheduleType::WORK, 5.f)});
  BusRecorder bus({EventID::OnEnemyScheduleDone});
  Play();
  // The fright comes after more than 3 of the 5 s. If the elapsed time were carried over, less
  // than 2 s (120 frames) of work would be left, which the check for 300 frames below would catch.
  ASSERT_GT(RunUntil([&] { return As<WorkingFiniteState>(crew) && As<WorkingFiniteState>(crew)->elapsedTime > 3.f; }),
            0);
  KillSomeoneElse(victim);
  // No frame runs between the post and this check, so the crewmate has to change state within
  // PostEvent itself.
  ASSERT_NE(As<FearFiniteState>(crew), nullptr);
  const int fear = RunUntil([&] { return As<WorkingFiniteState>(crew) != nullptr; });
  // The fright lasts 3.2 s, which is 192 frames, give or take 3.
  EXPECT_NEAR(fear, 3.2f * 60, 3);
  // RunUntil returns on the very frame that brings the work back, so the time must be reset on
  // entry and not yet advanced.
  EXPECT_FLOAT_EQ(As<WorkingFiniteState>(crew)->elapsedTime, 0.f);
  const int work = RunUntil([&] { return bus.Count(EventID::OnEnemyScheduleDone) == 1; });
  EXPECT_NEAR(work, 5 * 60, 3) << "the whole 5 s again after the fear";
}

TEST_F(ScheduleChainTest, PushedAwayFromWorkWalksBackBeforeTheTimeGoesOn) {
  CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  crew.Init({3.f, 0.f, 3.f});
  crew.InitSchedule({&MakePoint({3.f, 0.f, 4.f}, ScheduleType::WORK, 5.f)});
  Play();
  ASSERT_GT(RunUntil([&] { return As<WorkingFiniteState>(crew) && As<WorkingFiniteState>(crew)->elapsedTime > 1.f; }),
            0);
  // The same state object is followed through the push. Comparing its elapsedTime before and after
  // shows that the time is paused and then goes on, not restarted.
  WorkingFiniteState* work = As<WorkingFiniteState>(crew);
  const glm::vec3 origin = work->origin;
  crew.transform().SetPosition(origin + glm::vec3(2.f, 0.f, 0.f));
  const float before = work->elapsedTime;
  Frames(5);
  EXPECT_FLOAT_EQ(work->elapsedTime, before) << "no work time while away";
  // The way back gets 120 frames, two seconds, to bring the crewmate within 0.5 of where the work
  // began; the time may go on only after that.
  ASSERT_GT(RunUntil([&] { return GroundDistance(crew.transform().position(), origin) <= 0.5f; }, 120), 0);
  Frames(3);
  EXPECT_GT(work->elapsedTime, before);
}

// However a crewmate is frightened twice in a row, it ends up working again.
TEST_F(ScheduleChainTest, FrightenedTwiceInARowReturnsToWork) {
  enum Second { SecondKill, OtherCrewmateSawBody, VoteDuringFear };
  for (Second second : {SecondKill, OtherCrewmateSawBody, VoteDuringFear}) {
    SCOPED_TRACE(second);
    // The round before left the game in play, so each round goes back to None before its own Play.
    GameStateManager::None();
    CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
    // This crewmate gets no Init and no schedule; it serves as the sender of the second sighting
    // and stands 17 units away.
    CrewmateController& other = MakeNpc<CrewmateController>("Other", {20.f, 0.f, 3.f});
    engine::GameObject& victim = Make("Victim");
    crew.Init({3.f, 0.f, 3.f});
    crew.InitSchedule({&MakePoint({3.f, 0.f, 4.f}, ScheduleType::WORK, 5.f)});
    Play();
    ASSERT_GT(RunUntil([&] { return As<WorkingFiniteState>(crew) != nullptr; }), 0);
    if (second == OtherCrewmateSawBody) {
      // Killer mode: the crewmate itself finds a body first (its fright returns to work), then another one does.
      EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScanDie,
                                             MessageEnemyScanDie{crew.gameObject().handle(), victim.handle(), false});
    } else {
      KillSomeoneElse(victim);
    }
    ASSERT_NE(As<FearFiniteState>(crew), nullptr);
    // Half a second is well inside a fright of 3.2 s, so the second event lands while the first
    // fright is still running.
    Frames(30);
    if (second == SecondKill) KillSomeoneElse(victim);
    if (second == OtherCrewmateSawBody)
      EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScanDie,
                                             MessageEnemyScanDie{other.gameObject().handle(), victim.handle(), false});
    if (second == VoteDuringFear) {
      EventDispatcher::Instance()->PostEvent(EventID::OnEnemyScanDie,
                                             MessageEnemyScanDie{other.gameObject().handle(), victim.handle(), false});
      // The game leaves play for ten frames and returns, so the interrupted fright has to find its
      // way back to work after the vote.
      GameStateManager::Voting();
      Frames(10);
      GameStateManager::Play();
    }
    EXPECT_GT(RunUntil([&] { return As<WorkingFiniteState>(crew) != nullptr; }, 60 * 8), 0);
    // The world is shared by all three rounds, so this pair is switched off before the next pair
    // of the same names is made.
    crew.gameObject().SetActive(false);
    other.gameObject().SetActive(false);
  }
}

TEST_F(ScheduleChainTest, FinishedCrewmateWalksToANewBodyAndTakesOverItsWork) {
  CrewmateController& finder = MakeNpc<CrewmateController>("Finder", {3.f, 0.f, 3.f});
  CrewmateController& victim = MakeNpc<CrewmateController>("Victim", {8.f, 0.f, 8.f});
  SchedulePoint& work = MakePoint({9.f, 0.f, 9.f}, ScheduleType::WORK, 1.f);
  finder.Init({3.f, 0.f, 3.f});
  // An empty schedule is finished after about two seconds of waiting, which sets isTaskDone and
  // makes this crewmate free to look for a body.
  finder.InitSchedule({});
  victim.Init({8.f, 0.f, 8.f});
  victim.InitSchedule({&work});
  BusRecorder bus({EventID::OnEnemyScheduleFinish, EventID::OnEnemyScheduleDone});
  npctest::BodyHider hider;  // the finder sees the body when it gets there
  Play();
  ASSERT_GT(RunUntil([&] { return finder.isTaskDone; }), 0);
  victim.DoHit(AttackType::Normal);
  EXPECT_TRUE(finder.isFindingDead);
  EXPECT_EQ(dynamic_cast<FearFiniteState*>(finder.CurrentState()), nullptr) << "walks there without a fright";
  ASSERT_GT(RunUntil([&] { return !finder.isFindingDead; }), 0);
  // The finder came with an empty list, so the one entry is the work point taken from the victim.
  EXPECT_EQ(finder.schedules.size(), 1u);
  EXPECT_NE(dynamic_cast<WaitingFiniteState*>(finder.CurrentState()), nullptr) << "the victim's chain from its start";
  EXPECT_GT(RunUntil([&] { return bus.Count(EventID::OnEnemyScheduleDone) == 1; }), 0);
}

TEST_F(ScheduleChainTest, EjectionIsRememberedButFrightensNobody) {
  CrewmateController& crew = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  CrewmateController& ejected = MakeNpc<CrewmateController>("Ejected", {8.f, 0.f, 8.f});
  crew.Init({3.f, 0.f, 3.f});
  crew.InitSchedule({&MakePoint({3.f, 0.f, 4.f}, ScheduleType::WORK, 5.f)});
  Play();
  Frames(10);
  ejected.DoEjected();
  EXPECT_TRUE(ejected.isDead);
  EXPECT_TRUE(ejected.isHiddenDead);
  // The ejected crewmate is put on the list of the dead within DoEjected, as no frame runs in
  // between, while the state of the crewmate stays free of fear.
  ASSERT_EQ(crew.deads.size(), 1u);
  EXPECT_EQ(crew.deads[0].get(), &ejected.gameObject());
  EXPECT_EQ(dynamic_cast<FearFiniteState*>(crew.CurrentState()), nullptr);
}

}  // namespace
