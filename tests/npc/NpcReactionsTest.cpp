/*
 * Drives crewmates and gold keepers through deaths, sightings, speed events, votes and the
 * impostor's approach, and checks the state, layer, speed or bus events that follow. A test builds
 * its NPCs in the walled room, readies them with Init and, where they must move, gives them a
 * schedule and starts play. It then posts an event, calls the controller or moves a body, and
 * reads the outcome at once or after some frames. BusRecorder counts only what is posted while it
 * lives, so it is created before the action under test. NpcConfig and the game state are shared,
 * so tests that change becomeKiller set it back to 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NpcTestSupport.h"
#include "characters/ScareFiniteState.h"
#include "data/GameConfig.h"
#include "npc/FearFiniteState.h"
#include "npc/FleeFiniteState.h"
#include "npc/NpcConfig.h"
#include "npc/WorkingFiniteState.h"

namespace {

using npctest::BusRecorder;

class NpcReactionsTest : public npctest::NpcWorldTest {
 protected:
  // The work point lies 0.3 in front of the spawn place and lasts 30 seconds, so the crewmate is
  // at work soon after play starts and stays there while a test disturbs it. It does not work yet
  // on return: call Play and wait with RunUntil first.
  CrewmateController& Working(const char* name, glm::vec3 at) {
    CrewmateController& c = MakeNpc<CrewmateController>(name, at);
    c.Init(at);
    c.InitSchedule({&MakePoint(at + glm::vec3(0.f, 0.f, 0.3f), ScheduleType::WORK, 30.f)});
    return c;
  }
  // Tests the condition before each frame and once more after the last, so a condition that
  // already holds costs no frame and one met on the final frame still counts.
  template <class Pred>
  bool RunUntil(Pred done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Posts the report straight to the bus, so a test needs no view area to touch a body and decides
  // itself whether the scanner saw a victim or the impostor.
  static void Sighting(CrewmateController& scanner, engine::GameObject& victim, bool playerScanned) {
    EventDispatcher::Instance()->PostEvent(
        EventID::OnEnemyScanDie, MessageEnemyScanDie{scanner.gameObject().handle(), victim.handle(), playerScanned});
  }
  // A dead NPC has a null current state, for which the cast gives null, so this is false for it
  // whatever S is.
  template <class S>
  static bool In(CrewmateController& c) {
    return dynamic_cast<S*>(c.CurrentState()) != nullptr;
  }
};

TEST_F(NpcReactionsTest, DeathShowsTheBodyOfTheWeaponAndIsAnnouncedOnce) {
  struct Case {
    AttackType attack;
    bool gun, bazooka;
  };
  for (const Case& c : std::vector<Case>{{AttackType::Normal, false, false},
                                         {AttackType::Knife, false, false},
                                         {AttackType::Pistol, true, false},
                                         {AttackType::Bazooka, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.attack));
    npctest::NpcParts parts;
    CrewmateController& npc = MakeNpc<CrewmateController>("Npc", {5.f, 0.f, 5.f}, &parts);
    npc.Init({5.f, 0.f, 5.f});
    BusRecorder bus({EventID::OnEnemyDie});
    // The first hit comes over the bus, addressed to this NPC by its handle; the direct DoHit
    // after it must find the NPC already dead and post no second death.
    EventDispatcher::Instance()->PostEvent(EventID::OnAttackTarget,
                                           MessageAttack{c.attack, nullptr, npc.gameObject().handle()});
    npc.DoHit(c.attack);  // a second hit changes nothing
    ASSERT_EQ(bus.Count(EventID::OnEnemyDie), 1);
    EXPECT_EQ(bus.Of(EventID::OnEnemyDie)[0].As<MessageEnemyDie>()->attack, c.attack);
    EXPECT_TRUE(npc.isDead);
    EXPECT_EQ(npc.CurrentState(), nullptr);
    EXPECT_EQ(npc.gameObject().layer(), Layer(EnemyController::DIE_LAYER));
    EXPECT_FALSE(parts.model->activeSelf());
    // The normal body is shown for every weapon here; a pistol or bazooka adds its own object to
    // it. A pistol thus leaves dieNormal and dieGun on and dieBazooka off.
    EXPECT_TRUE(parts.dieNormal->activeSelf());
    EXPECT_EQ(parts.dieGun->activeSelf(), c.gun);
    EXPECT_EQ(parts.dieBazooka->activeSelf(), c.bazooka);
    // The next case puts its NPC on the same spot, so this one is taken out of the world first.
    npc.gameObject().SetActive(false);
  }
}

TEST_F(NpcReactionsTest, HiddenBodySinksAfterASecondAndResetBringsItBack) {
  npctest::NpcParts parts;
  CrewmateController& npc = MakeNpc<CrewmateController>("Npc", {5.f, 0.f, 5.f}, &parts);
  npc.Init({5.f, 0.f, 5.f});
  npc.DoHit(AttackType::Normal);
  npc.DoHidden();
  EXPECT_EQ(npc.gameObject().layer(), Layer(EnemyController::DIE_HIDDEN_LAYER));
  // Hiding must reach the body objects too, not just the root, since layers are set per object.
  EXPECT_EQ(parts.dieNormal->layer(), Layer(EnemyController::DIE_HIDDEN_LAYER));
  // The two checks bracket the sinking: after 55 frames the group has not moved, and after 95 it
  // has come to rest at -2.
  Frames(55);
  EXPECT_FLOAT_EQ(npc.dieGroup->localPosition().y, 0.f) << "still waiting";
  Frames(40);
  EXPECT_FLOAT_EQ(npc.dieGroup->localPosition().y, -2.f);
  // Reset as for reuse at another place: Init must undo the death, the hiding, the sunk offset,
  // the layer and the choice of visible object.
  npc.Init({6.f, 0.f, 6.f});
  EXPECT_FALSE(npc.isDead);
  EXPECT_FALSE(npc.isHiddenDead);
  EXPECT_FLOAT_EQ(npc.dieGroup->localPosition().y, 0.f);
  EXPECT_EQ(npc.gameObject().layer(), Layer(EnemyController::ENEMY_LAYER));
  EXPECT_TRUE(parts.model->activeSelf());
  EXPECT_FALSE(parts.dieNormal->activeSelf());
}

// Light-off subtracts half the base speed per click but never stops an agent; first blood adds half back.
TEST_F(NpcReactionsTest, LightOffSlowsDownToAFloorAndFirstBloodRecovers) {
  struct Case {
    int clicks;
    bool firstBlood;
    float share;  // of the base speed
  };
  // With a base speed of 2, one click leaves 1. A second would leave 0 and is held at 0.2, a tenth
  // of the base. First blood adds 1 to the held value, so two clicks and first blood give 1.2, a
  // share of 0.6 and not 0.5. Without clicks it lifts the speed above the base, to 3.
  for (const Case& c : std::vector<Case>{
           {1, false, 0.5f}, {2, false, 0.1f}, {3, false, 0.1f}, {2, true, 0.6f}, {1, true, 1.f}, {0, true, 1.5f}}) {
    SCOPED_TRACE(std::to_string(c.clicks) + " clicks" + (c.firstBlood ? " + first blood" : ""));
    CrewmateController& npc = MakeNpc<CrewmateController>("Npc", {5.f, 0.f, 5.f});
    npc.Init({5.f, 0.f, 5.f});
    for (int i = 0; i < c.clicks; ++i)
      EventDispatcher::Instance()->PostEvent(EventID::OnUILightOffClick, EventID::OnUILightOffClick);
    if (c.firstBlood) EventDispatcher::Instance()->PostEvent(EventID::OnEnemyFirstBlood);
    EXPECT_NEAR(npc.agent->speed, kSpeed * c.share, 1e-5f);
    npc.Init({5.f, 0.f, 5.f});
    EXPECT_FLOAT_EQ(npc.agent->speed, kSpeed) << "a reset restores the base speed";
    npc.gameObject().SetActive(false);
  }
}

// Who does what when a crewmate reports (the scanner is "A", another crewmate "B").
TEST_F(NpcReactionsTest, SightingReactionsByMode) {
  enum Want { Works, Fears, Scared };
  struct Case {
    int becomeKiller;
    bool playerScanned;
    Want scanner, other;
    bool widens;
  };
  const std::vector<Case> cases = {
      {1, false, Fears, Works, true},    // a body in killer mode: the scanner is frightened, then widens
      {1, true, Fears, Works, false},    // the impostor in killer mode
      {0, false, Scared, Fears, false},  // a body otherwise: the scanner stares at it, the others fear
      {0, true, Fears, Fears, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("becomeKiller " + std::to_string(c.becomeKiller) + (c.playerScanned ? " impostor" : " body"));
    // The case before left the game playing; going back to None lets Play bring these new
    // crewmates through Ready and Play again.
    GameStateManager::None();
    NpcConfig::Get().becomeKiller = c.becomeKiller;
    CrewmateController& a = Working("A", {3.f, 0.f, 3.f});
    CrewmateController& b = Working("B", {6.f, 0.f, 3.f});
    engine::GameObject& victim = Make("Victim");
    victim.transform().SetPosition({3.f, 0.f, 5.f});
    Play();
    // Both must be at work before the sighting, or "Works" would not show that the reaction left
    // them alone.
    ASSERT_TRUE(RunUntil([&] { return In<WorkingFiniteState>(a) && In<WorkingFiniteState>(b); }));
    BusRecorder bus({EventID::OnEnemyIncreaseScanView});
    Sighting(a, victim, c.playerScanned);
    auto check = [&](CrewmateController& npc, Want want) {
      const bool ok = want == Works   ? In<WorkingFiniteState>(npc)
                      : want == Fears ? In<FearFiniteState>(npc)
                                      : In<ScareFiniteState>(npc);
      EXPECT_TRUE(ok) << npc.name() << " should be in state " << want;
    };
    check(a, c.scanner);
    check(b, c.other);
    // This holds also where the other crewmate goes on working, as in the two killer mode cases.
    EXPECT_NE(dynamic_cast<WorkingFiniteState*>(b.lastState.get()), nullptr) << "every crewmate notes its work";
    // Long enough for the fright to run out; the widening comes after it, so checking right after
    // the sighting would be too early.
    Frames(200);
    EXPECT_EQ(bus.Count(EventID::OnEnemyIncreaseScanView), c.widens ? 1 : 0);
    if (c.widens) {
      EXPECT_TRUE(In<WorkingFiniteState>(a)) << "back to work after the fright";
    }
    a.gameObject().SetActive(false);
    b.gameObject().SetActive(false);
  }
  NpcConfig::Get().becomeKiller = 1;
}

TEST_F(NpcReactionsTest, AlreadyFrightenedScannerOfABodyGetsNoNewFright) {
  CrewmateController& a = Working("A", {3.f, 0.f, 3.f});
  engine::GameObject& victim = Make("Victim");
  Play();
  ASSERT_TRUE(RunUntil([&] { return In<WorkingFiniteState>(a); }));
  // The announced death alone frightens the crewmate; no NPC has to be killed for it.
  EventDispatcher::Instance()->PostEvent(EventID::OnEnemyDie, MessageEnemyDie{victim.handle(), AttackType::Knife});
  FiniteState* fear = a.CurrentState();
  ASSERT_TRUE(In<FearFiniteState>(a));
  BusRecorder bus({EventID::OnEnemyIncreaseScanView});
  Sighting(a, victim, false);
  // Compares the state object, not its type, since a fresh fright would also be a FearFiniteState.
  EXPECT_EQ(a.CurrentState(), fear);
  EXPECT_TRUE(RunUntil([&] { return In<WorkingFiniteState>(a); }));
  // In killer mode a working scanner of a body widens its view after the fright; one frightened
  // beforehand must not.
  EXPECT_EQ(bus.Count(EventID::OnEnemyIncreaseScanView), 0);
}

TEST_F(NpcReactionsTest, VoteEndReturnsToTheNotedState) {
  // With 0 both leave their work, the scanner to stare and the other to fear, so both have
  // something to return from.
  NpcConfig::Get().becomeKiller = 0;
  CrewmateController& a = Working("A", {3.f, 0.f, 3.f});
  CrewmateController& b = Working("B", {6.f, 0.f, 3.f});
  engine::GameObject& victim = Make("Victim");
  Play();
  ASSERT_TRUE(RunUntil([&] { return In<WorkingFiniteState>(a) && In<WorkingFiniteState>(b); }));
  Sighting(a, victim, false);
  GameStateManager::Voting();
  Frames(30);
  GameStateManager::Play();
  // No frame runs after Play, so the return must happen in the state change itself.
  EXPECT_TRUE(In<WorkingFiniteState>(a));
  EXPECT_TRUE(In<WorkingFiniteState>(b));
  NpcConfig::Get().becomeKiller = 1;
}

TEST_F(NpcReactionsTest, ReachAreaTellsOnlyAboutTheImpostorWhileAlive) {
  CrewmateController& npc = MakeNpc<CrewmateController>("Npc", {5.f, 0.f, 5.f});
  npc.Init({5.f, 0.f, 5.f});
  // The reach radius of 1.5 and the body radius of 0.4 touch below a distance of 1.9. The impostor
  // starts 2 from this NPC, just outside, so the events counted later come from "Npc" alone.
  CrewmateController& other = MakeNpc<CrewmateController>("Other", {15.f, 0.f, 8.f});
  other.Init({15.f, 0.f, 8.f});
  engine::GameObject& impostor = MakeImpostor({15.f, 0.f, 10.f});
  BusRecorder bus({EventID::OnPlayerInSide, EventID::OnPlayerOutSide});
  Play();
  other.transform().SetPosition({5.5f, 0.f, 5.f});  // another NPC walks in: not the impostor
  Frames(3);
  EXPECT_EQ(bus.Count(EventID::OnPlayerInSide), 0);
  other.transform().SetPosition({15.f, 0.f, 5.f});
  impostor.transform().SetPosition({6.f, 0.f, 5.f});
  Frames(3);
  ASSERT_EQ(bus.Count(EventID::OnPlayerInSide), 1);
  EXPECT_EQ(bus.Of(EventID::OnPlayerInSide)[0].gameObject(), &npc.gameObject());
  impostor.transform().SetPosition({15.f, 0.f, 10.f});
  Frames(3);
  EXPECT_EQ(bus.Count(EventID::OnPlayerOutSide), 1);
  // The impostor has left by now, so its next approach is a new entry and would be announced if
  // the NPC were alive.
  npc.DoHit(AttackType::Normal);
  impostor.transform().SetPosition({6.f, 0.f, 5.f});
  Frames(3);
  EXPECT_EQ(bus.Count(EventID::OnPlayerInSide), 1) << "a dead NPC cannot be a target";
}

class GoldKeeperTest : public NpcReactionsTest {
 protected:
  // Adds the flee area of radius 3 that MakeNpc leaves out. It is a child of the keeper, so it
  // moves with it, and it is in place before Init.
  GoldKeeperController& Keeper(glm::vec3 at) {
    GoldKeeperController& k = MakeNpc<GoldKeeperController>("Keeper", at);
    engine::GameObject& area = Make("Flee", &k.gameObject());
    area.SetLayer(Layer(NpcLayers::kFleeArea));
    auto& shape = area.AddComponent<engine::SphereCollider>();
    shape.isTrigger = true;
    shape.radius = 3.f;
    area.AddComponent<InteractRadaFlee>();
    k.Init(at);
    return k;
  }
};

TEST_F(GoldKeeperTest, RoutePausesAreDrawnOnceAndTheRouteLoops) {
  GoldKeeperController& k = Keeper({3.f, 0.f, 3.f});
  std::vector<engine::Handle<SchedulePoint>> route = {&MakePoint({3.f, 0.f, 6.f}, ScheduleType::WORK, 9.f),
                                                      &MakePoint({6.f, 0.f, 6.f}, ScheduleType::WAIT, 9.f),
                                                      &MakePoint({6.f, 0.f, 3.f}, ScheduleType::WORK, 9.f)};
  int pauses = 0;
  k.waitRateAfterMove = 1.f;
  k.InitSchedule(route);
  // Five states are there without pauses, so what exceeds five is the number of pauses: 8 - 5 = 3
  // at rate 1. The second InitSchedule must replace the list, not add to it.
  pauses = static_cast<int>(k.allStates.size()) - 5;
  EXPECT_EQ(pauses, 3) << "a pause after every point at rate 1";
  k.waitRateAfterMove = 0.f;
  k.InitSchedule(route);
  EXPECT_EQ(k.allStates.size(), 5u) << "wait, three walks, the finishing wait";
  BusRecorder bus({EventID::OnFSMStateEnter});
  Play();
  Frames(60 * 20);
  int laps = 0;
  // Laps are counted as entries into the first state object, which works only while the route
  // reuses its states. Two entries mean at least one return to the start.
  for (const EventParam& p : bus.Of(EventID::OnFSMStateEnter))
    laps += FiniteState::FromEvent(p) == k.allStates[0].get();
  EXPECT_GE(laps, 2) << "the route starts again after its end";
  EXPECT_EQ(k.allStates.size(), 5u) << "the pauses are not drawn again each lap";
}

TEST_F(GoldKeeperTest, DropsTwoGoldPiecesWhenKilledOrEjected) {
  for (bool ejected : {false, true}) {
    SCOPED_TRACE(ejected ? "ejected" : "killed");
    GoldKeeperController& k = Keeper({5.f, 0.f, 5.f});
    BusRecorder bus({EventID::OnGoldSpawn});
    if (ejected)
      k.DoEjected();
    else
      k.DoHit(AttackType::Knife);
    ASSERT_EQ(bus.Count(EventID::OnGoldSpawn), 2);
    for (const EventParam& p : bus.Of(EventID::OnGoldSpawn)) {
      const MessageGoldSpawn* m = p.As<MessageGoldSpawn>();
      // The keeper stands at height 0, so the pieces start 3 above it and fly upwards; the
      // sideways speed is a whole number from -2 to 2.
      EXPECT_FLOAT_EQ(m->position.y, 3.f);
      EXPECT_FLOAT_EQ(m->velocity.y, 6.f);
      EXPECT_LE(std::abs(m->velocity.x), 2.f);
      EXPECT_EQ(m->velocity.x, std::round(m->velocity.x));
    }
    Frames(1);
  }
}

TEST_F(GoldKeeperTest, FleesFromTheImpostorAndComesBack) {
  GoldKeeperController& k = Keeper({6.f, 0.f, 6.f});
  k.InitSchedule({&MakePoint({6.f, 0.f, 6.2f}, ScheduleType::WAIT, 1.f)});
  engine::GameObject& impostor = MakeImpostor({20.f, 0.f, 9.f});
  Play();
  Frames(10);
  std::shared_ptr<FiniteState> before = k.fsm.CurrentState();
  // Now 1.5 away on the positive x side, well inside the flee radius of 3, so running away means a
  // smaller x.
  impostor.transform().SetPosition({7.5f, 0.f, 6.f});
  Frames(2);
  ASSERT_NE(k.flee, nullptr);
  EXPECT_TRUE(dynamic_cast<FleeFiniteState*>(k.CurrentState()));
  Frames(60);
  EXPECT_LT(k.transform().position().x, 6.f) << "runs away from the impostor";
  impostor.transform().SetPosition({20.f, 0.f, 9.f});
  // Time for the flight to end once the impostor is out of range; the keeper then drops its flee
  // state.
  Frames(3 * 60);
  EXPECT_EQ(k.flee, nullptr);
  EXPECT_FALSE(dynamic_cast<FleeFiniteState*>(k.CurrentState()));
}

}  // namespace
