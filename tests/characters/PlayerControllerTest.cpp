// The impostor's controller on the first stage: the target list and the three attack modes, chest searches, the
// disguise, vents, the return to the start and the end poses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerStageFixture.h"
#include "characters/Direction.h"
#include "characters/states/AttackingFiniteState.h"
#include "characters/states/HideFiniteState.h"
#include "characters/states/JumpInFiniteState.h"
#include "characters/states/JumpOutFiniteState.h"
#include "characters/states/ResearchItemFiniteState.h"
#include "characters/states/TeleportingInFiniteState.h"
#include "characters/states/TeleportingOutFiniteState.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "world/InteractChest.h"

namespace {

class PlayerControllerTest : public PlayerStageFixture {
 protected:
  void SetAutoKill(int mode) { DataManager::GameConfig()->SetAutoKillInRange(mode); }
  void Post(EventID id, const EventParam& p = {}) { EventDispatcher::Instance()->PostEvent(id, p); }
  // Posts the area event directly, so an NPC can be listed without walking up to it and whatever
  // its distance.
  void Enter(engine::GameObject& npc) { Post(EventID::OnPlayerInSide, EventParam(&npc)); }
  // Presses and lifts within one frame. The release is what starts an attack in auto-kill mode 1.
  void Tap() {
    engine::Input::QueueFingerDown(9, ScreenCentre());
    engine::Input::QueueFingerUp(9, ScreenCentre());
    Frames(1);
  }
  // Two plane units go beyond the dead zone and the rim, so the player walks at full speed;
  // lifting the finger afterwards stops the steering.
  void WalkFrames(int frames) {
    const glm::vec2 to = ScreenCentre() + glm::vec2(PlanePixels(2.f), 0.f);
    Drag(ScreenCentre(), to, frames, 7);
    Lift(to, 7);
  }
  // Also false when no state is current, since a dynamic_cast of a null pointer gives null.
  bool Attacking() const { return dynamic_cast<AttackingFiniteState*>(player->CurrentState()) != nullptr; }
  // Raw pointers in list order, which makes both the order and the absence of duplicates easy to
  // compare.
  std::vector<const engine::GameObject*> Listed() const {
    std::vector<const engine::GameObject*> out;
    for (const auto& h : player->targetInRange) out.push_back(h.get());
    return out;
  }
  // Listens to one event id and keeps the payload objects, in order.
  struct Seen {
    // The callback captures this, so a Seen has to stay in place; the destructor takes the
    // listener off the bus before the vector goes away.
    explicit Seen(EventID id_) : id(id_), host(ListenerHost::Make("Seen")) {
      EventDispatcher::Instance()->RegisterListener(
          id, EventCallback(&host, "seen", [this](const EventParam& p) { objects.push_back(p.gameObject()); }));
    }
    ~Seen() {
      if (EventDispatcher* bus = EventDispatcher::InstanceIfExists())
        bus->RemoveListener(id, EventCallback(&host, "seen", nullptr));
    }
    EventID id;
    ListenerHost& host;
    std::vector<engine::GameObject*> objects;
  };
};

TEST_F(PlayerControllerTest, ReleaseAttacksTheNearestListedNpcAndTiesGoToTheFirstEntered) {
  SetAutoKill(1);
  // Read once before the loop, so the offsets fit every case only as long as ResetPlayerAtSpawn
  // brings the player back to this same place.
  const glm::vec3 p = PlayerPosition();
  struct Case {
    const char* what;
    std::vector<glm::vec3> offsets;  // NPCs, in the order their areas are entered
    int attacked;                    // index, or -1
  };
  // In the third case the first NPC is about 5.1 away in space but only 1.0 on the ground, so it
  // beats the one at 1.2. In the second both are 1.5 away and the order of entering decides.
  const std::vector<Case> cases = {
      {"nearest wins", {{2, 0, 0}, {1, 0, 0}}, 1},
      {"equal distances: the first entered", {{0, 0, 1.5f}, {1.5f, 0, 0}}, 0},
      {"height does not count", {{1, 5, 0}, {0, 0, 1.2f}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    // Gives the reset time to end in standing, because NPCs are recorded only while the player
    // stands or hides.
    Frames(40);
    std::vector<engine::GameObject*> npcs;
    for (glm::vec3 o : c.offsets) npcs.push_back(&MakeTarget(p + o));
    for (engine::GameObject* npc : npcs) Enter(*npc);
    ASSERT_EQ(Listed().size(), npcs.size());
    EXPECT_FALSE(Attacking()) << "mode 1 waits for the release";
    Tap();
    ASSERT_TRUE(Attacking());
    EXPECT_EQ(player->target.get(), npcs[c.attacked]);
    // Removes this case's NPCs, so that they cannot be chosen as the nearest in the next one.
    for (engine::GameObject* npc : npcs) world->Destroy(*npc);
    Frames(1);
  }
}

TEST_F(PlayerControllerTest, ReleaseNextToANpcNoLongerAliveDropsItWithoutAttacking) {
  SetAutoKill(1);
  engine::GameObject& body = MakeTarget(PlayerPosition() + glm::vec3(1, 0, 0));
  engine::GameObject& alive = MakeTarget(PlayerPosition() + glm::vec3(3, 0, 0));
  Enter(body);
  Enter(alive);
  // Only the layer changes and no death event is posted, so the list still holds the body when the
  // release looks for the nearest.
  body.SetLayer(world->layers().Define("Die"));
  // One release deals with one candidate: the body at distance 1 is picked, found dead and
  // dropped, and the NPC at 3 has to wait for the next release.
  Tap();
  EXPECT_FALSE(Attacking());
  EXPECT_EQ(Listed(), (std::vector<const engine::GameObject*>{&alive})) << "only the dead one is dropped";
  Tap();
  EXPECT_TRUE(Attacking());
  EXPECT_EQ(player->target.get(), &alive);
}

TEST_F(PlayerControllerTest, TheTargetListFollowsTheAreasAndRecordsOnlyWhileStandingOrHiding) {
  SetAutoKill(0);
  engine::GameObject& a = MakeTarget(PlayerPosition() + glm::vec3(1, 0, 0));
  engine::GameObject& b = MakeTarget(PlayerPosition() + glm::vec3(0, 0, 1));
  Enter(a);
  // Entering the same area a second time must not add a second entry.
  Enter(a);
  Enter(b);
  EXPECT_EQ(Listed(), (std::vector<const engine::GameObject*>{&a, &b})) << "in order, no duplicates";
  Tap();
  EXPECT_FALSE(Attacking()) << "mode 0 leaves attacks to the buttons";
  Post(EventID::OnPlayerOutSide, EventParam(&a));
  EXPECT_EQ(Listed(), (std::vector<const engine::GameObject*>{&b}));
  MessageEnemyDie die;
  // The death message names its object by handle, and that alone takes the NPC off the list
  // without an area exit.
  die.go = b.handle();
  Post(EventID::OnEnemyDie, die);
  EXPECT_TRUE(Listed().empty());

  // Entered while attacking: not listed until entered again.
  Post(EventID::OnUIAttackClick, EventParam(&a));
  ASSERT_TRUE(Attacking());
  Enter(b);
  EXPECT_TRUE(Listed().empty());
  // Not in Play: ignored.
  player->CancelAttack();
  GameStateManager::Pause();
  Enter(b);
  EXPECT_TRUE(Listed().empty());
  GameStateManager::Play();
  Enter(b);
  EXPECT_EQ(Listed(), (std::vector<const engine::GameObject*>{&b}));
}

TEST_F(PlayerControllerTest, WithAttackOnReachEnteringAnAreaAttacksAtOnceAlsoFromTheDisguise) {
  SetAutoKill(2);
  struct Case {
    const char* what;
    bool disguised;
    bool alive;
    bool attacks;
  };
  // A body is recorded but not attacked. The size check at the end holds in all three cases, so an
  // attack on reach does not take its target off the list.
  const std::vector<Case> cases = {
      {"standing", false, true, true}, {"disguised", true, true, true}, {"a body is only listed", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    Frames(40);
    // Puts the player straight into the disguise, without the buff that normally leads there.
    if (c.disguised) player->fsm.ChangeState(player->hideState);
    engine::GameObject& npc = MakeTarget(PlayerPosition() + glm::vec3(1, 0, 0));
    if (!c.alive) npc.SetLayer(world->layers().Define("Die"));
    Enter(npc);
    EXPECT_EQ(Attacking(), c.attacks);
    EXPECT_EQ(Listed().size(), 1u);
    world->Destroy(npc);
    Frames(1);
  }
}

TEST_F(PlayerControllerTest, AttackClicksDuringAnAttackOrWithoutAnObjectAreIgnored) {
  engine::GameObject& a = MakeTarget(PlayerPosition() + glm::vec3(1, 0, 0));
  engine::GameObject& b = MakeTarget(PlayerPosition() + glm::vec3(0, 0, 1));
  // An event without an object has no target, so the player stays as he is.
  Post(EventID::OnUIAttackClick);
  EXPECT_TRUE(player->IsStanding());
  Post(EventID::OnUIAttackClick, EventParam(&a));
  auto* attack = player->CurrentState();
  // Lets some attack time pass. Restarting the same state object would keep the pointer equal, so
  // only a non-zero elapsed time rules out a restart.
  Frames(3);
  Post(EventID::OnUIAttackClick, EventParam(&b));
  EXPECT_EQ(player->CurrentState(), attack);
  EXPECT_EQ(player->target.get(), &a);
  EXPECT_GT(static_cast<AttackingFiniteState*>(attack)->elapsedTime, 0.f) << "not restarted";
}

TEST_F(PlayerControllerTest, ACloseAttackWhoseSamplePointIsNearDoesNotDash) {
  SelectWeapon("Katana");
  ResetPlayerAtSpawn();
  Frames(40);
  const glm::vec3 start = PlayerPosition();
  engine::GameObject& npc = MakeTarget(start + glm::vec3(0.6f, 0, 0));  // sample point 0.45 away
  Post(EventID::OnUIAttackClick, EventParam(&npc));
  Frames(20);
  EXPECT_LT(Direction::FlatDistance(PlayerPosition(), start), 1e-3f);
}

TEST_F(PlayerControllerTest, StandingStillInTheChestsAreaSearchesItAndMovingGivesUp) {
  auto* chest = stage->gameObject().GetComponentInChildren<InteractChest>();
  ASSERT_TRUE(chest);
  Seen pickups(EventID::OnItemPickup), exits(EventID::OnItemExit);
  // Step into the chest from beside it.
  player->transform().SetPosition(chest->transform().position() * glm::vec3(1, 0, 1));
  // A few frames for the area to notice the player and for the chest to ask for the search.
  Frames(3);
  auto* search = dynamic_cast<ResearchItemFiniteState*>(player->CurrentState());
  ASSERT_TRUE(search) << "the chest asked the impostor to search it";
  EXPECT_TRUE(player->anim->GetBool("IsWorking"));
  EXPECT_TRUE(chest->anim->GetBool("IsProcessing"));
  // One second of a search that takes three, so walking away now must post the exit and no pickup.
  Frames(60);
  WalkFrames(2);
  EXPECT_EQ(exits.objects, (std::vector<engine::GameObject*>{&chest->gameObject()}));
  EXPECT_FALSE(player->anim->GetBool("IsWorking"));
  EXPECT_FALSE(chest->anim->GetBool("IsProcessing"));
  EXPECT_TRUE(pickups.objects.empty());

  // Back in, standing still for the whole search: it opens, and posts nothing more.
  player->transform().SetPosition(chest->transform().position() * glm::vec3(1, 0, 1));
  // Three frames to enter the area, 180 for the three-second search at 60 frames per second, and
  // two to spare.
  Frames(3 + 180 + 2);
  EXPECT_EQ(pickups.objects, (std::vector<engine::GameObject*>{&chest->gameObject()}));
  EXPECT_TRUE(chest->isPickup);
  EXPECT_TRUE(chest->anim->GetTrigger("Done"));
  EXPECT_TRUE(player->IsStanding());
  Frames(30);
  EXPECT_TRUE(player->IsStanding()) << "an open chest asks for nothing";
}

TEST_F(PlayerControllerTest, MovingInTheFrameTheSearchCompletesPostsPickupThenExit) {
  engine::GameObject& chest = Make("Chest");
  std::vector<std::string> order;
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnItemPickup,
      EventCallback(&ListenerHost::Make("L"), "p", [&](const EventParam&) { order.push_back("pickup"); }));
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnItemExit,
      EventCallback(&ListenerHost::Make("L"), "e", [&](const EventParam&) { order.push_back("exit"); }));
  // Set before the search begins, so that its very first update already completes it.
  player->researchTime = 0.f;
  Post(EventID::OnItemEnter, EventParam(&chest));
  ASSERT_TRUE(dynamic_cast<ResearchItemFiniteState*>(player->CurrentState()));
  // Written by hand because DoUpdate is called directly below: no frame runs in between, so the
  // joystick does not replace these values with its own reading.
  joystick->speed = 1.f;  // the joystick as it reads in that frame
  joystick->director = {1, 0, 0};
  player->CurrentState()->DoUpdate();
  // One update does both: it finishes the search and then still handles the movement. Listeners
  // must expect an exit for a chest that was just picked up.
  EXPECT_EQ(order, (std::vector<std::string>{"pickup", "exit"}));
}

TEST_F(PlayerControllerTest, TheHideBuffDisguisesWhileStandingStill) {
  DataManager::UserData()->buffHideIndex = 3;
  MessageBuff buff;
  buff.eventID = EventID::OnUIHideClick;
  MessageBuff other;
  other.eventID = EventID::OnUIMapClick;
  std::vector<bool> meshTurns;
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnMeshTurn, EventCallback(&ListenerHost::Make("L"), "mesh",
                                         [&](const EventParam& p) { meshTurns.push_back(*p.As<bool>()); }));

  // Activation only chooses which prop to show; the player goes on standing until the buff's next
  // update.
  Post(EventID::OnBuffActive, buff);
  engine::Transform& props = *player->hiddenObj;
  ASSERT_EQ(props.childCount(), 2);
  EXPECT_FALSE(props.GetChild(0).gameObject().activeSelf());
  // Checked on the prop itself, because the group above it need not be shown before the disguise
  // starts.
  EXPECT_TRUE(props.GetChild(1).gameObject().activeSelf()) << "3 mod 2";
  Post(EventID::OnBuffUpdate, other);
  EXPECT_TRUE(player->IsStanding()) << "other buffs are not the disguise";
  Post(EventID::OnBuffUpdate, buff);
  ASSERT_EQ(player->CurrentState(), player->hideState.get());
  // Now the whole chain up to the root has to be active, so the chosen prop is really visible.
  EXPECT_TRUE(props.gameObject().activeInHierarchy());
  EXPECT_EQ(props.localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(meshTurns, (std::vector<bool>{false}));

  // Walking leaves the disguise; standing still with the buff on takes it again; the buff's end leaves it.
  const glm::vec2 to = ScreenCentre() + glm::vec2(PlanePixels(2.f), 0.f);
  // The finger stays down after these frames, so the buff update that follows meets a moving
  // player and must not disguise him.
  Drag(ScreenCentre(), to, 2);
  EXPECT_TRUE(player->IsStanding());
  EXPECT_FALSE(props.gameObject().activeSelf());
  Post(EventID::OnBuffUpdate, buff);
  EXPECT_TRUE(player->IsStanding()) << "not while moving";
  Lift(to);
  Post(EventID::OnBuffUpdate, buff);
  EXPECT_EQ(player->CurrentState(), player->hideState.get());
  Post(EventID::OnBuffDeActive, buff);
  EXPECT_TRUE(player->IsStanding());
  // Each disguise hides the character's mesh with false and each way out shows it with true,
  // whether walking or the end of the buff ended it.
  EXPECT_EQ(meshTurns, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PlayerControllerTest, AVentTripHidesTheModelInFlightAndLandsAtTheDestination) {
  const glm::vec3 destination = PlayerPosition() + glm::vec3(4, 0, 0);
  std::vector<std::pair<bool, int>> meshTurns;
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnMeshTurn, EventCallback(&ListenerHost::Make("L"), "mesh", [&](const EventParam& p) {
        meshTurns.push_back({*p.As<bool>(), world->time().frameCount()});
      }));
  int arrived = -1;
  const int start = world->time().frameCount();
  // The callback notes the frame of arrival; counting frames from the start and dividing by 60
  // turns every moment below into seconds.
  player->TeleportTo(destination, [&] { arrived = world->time().frameCount(); });
  ASSERT_TRUE(dynamic_cast<TeleportingInFiniteState*>(player->CurrentState()));
  EXPECT_TRUE(player->anim->GetTrigger("TeleportIn"));
  // The whole trip takes about 2.0 s, or 120 frames, which leaves ample room to notice a third
  // mesh event.
  Frames(200);
  ASSERT_EQ(meshTurns.size(), 2u);
  EXPECT_FALSE(meshTurns[0].first);
  EXPECT_TRUE(meshTurns[1].first);
  const float hiddenAt = static_cast<float>(meshTurns[0].second - start) / 60.f;
  const float shownAt = static_cast<float>(meshTurns[1].second - start) / 60.f;
  // The tolerance of 0.04 s is a little over two frames.
  EXPECT_NEAR(hiddenAt, 0.75f, 0.04f);
  EXPECT_NEAR(shownAt - hiddenAt, player->teleportMoveTime, 0.04f) << "shown when the flight lands";
  // Going in takes 0.75 s, the flight 0.5 s and coming out another 0.75 s, so the callback runs at
  // the end of the last animation and not on landing.
  EXPECT_NEAR(static_cast<float>(arrived - start) / 60.f, 0.75f + 0.5f + 0.75f, 0.06f);
  EXPECT_LT(Direction::FlatDistance(PlayerPosition(), destination), 0.05f);
  EXPECT_TRUE(player->IsStanding());
  EXPECT_TRUE(player->anim->GetTrigger("TeleportOut"));
}

TEST_F(PlayerControllerTest, VentRequestsOutsideStandingAndWaitingAreIgnored) {
  engine::GameObject& chest = Make("Chest");
  struct Case {
    const char* what;
    std::function<void()> into;
  };
  const std::vector<Case> cases = {
      {"searching a chest", [&] { Post(EventID::OnItemEnter, EventParam(&chest)); }},
      {"hiding", [&] { player->fsm.ChangeState(player->hideState); }},
      {"attacking", [&] { Post(EventID::OnUIAttackClick, EventParam(&chest)); }},
      {"using an item", [&] { player->UseItem(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    Frames(40);
    c.into();
    // Compared by pointer after the requests, so a refusal means that the very same state object
    // is still current.
    FiniteState* before = player->CurrentState();
    bool called = false;
    player->TeleportTo(PlayerPosition() + glm::vec3(3, 0, 0), [&] { called = true; });
    // The plain jump is refused under the same conditions as the vent trip.
    player->JumpTo(glm::vec3(0.f));
    EXPECT_EQ(player->CurrentState(), before);
    // 2.5 s is longer than a full trip, so a trip that had started in spite of the check would
    // have called back by now.
    Frames(150);
    EXPECT_FALSE(called);
  }
}

TEST_F(PlayerControllerTest, ResetAllSlidesBackFromNearTheStartAndJumpsFromFarDuringIdle) {
  struct Case {
    glm::vec3 from;
    bool jumps;
  };
  // The limit is a ground distance of 3, itself included: (2, 2) is about 2.83 away and slides,
  // (3, 0) is exactly 3 and slides, (3, 0.5) is about 3.04 and jumps.
  const std::vector<Case> cases = {{{2, 0, 2}, false}, {{3, 0, 0}, false}, {{3, 0, 0.5f}, true}, {{10, 0, -4}, true}};
  auto flat = [this] { return glm::length(glm::vec2(PlayerPosition().x, PlayerPosition().z)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.z));
    GameStateManager::Play();
    // Stops any slide or turn left from the previous case, which would otherwise go on moving the
    // player away from the new starting place.
    world->tweens().KillTarget(&player->transform());
    player->fsm.ChangeState(player->standingState);
    player->rigid->SetUseGravity(false);  // the stage's centre is no floor
    player->transform().SetPosition(c.from);
    // Idle comes before the reset, so both ways back have to work while ordinary states stand
    // still.
    GameStateManager::Idle();
    player->ResetAll();
    if (!c.jumps) {
      EXPECT_EQ(player->CurrentState(), player->waitingState.get());
      // Half a second is 30 frames; one more lets the slide finish.
      Frames(31);
      EXPECT_LT(flat(), 1e-3f) << "slid back in 0.5 s";
      Frames(30);
      EXPECT_NEAR(player->transform().forward().z, -1.f, 1e-3f) << "turned to face the camera after 0.5 s more";
      // Slide and turn go on in Idle, but the waiting state's own time does not, so the player
      // stands again only after about half a second of Play.
      EXPECT_EQ(player->CurrentState(), player->waitingState.get()) << "the waiting runs only in Play";
      GameStateManager::Play();
      Frames(32);
      EXPECT_TRUE(player->IsStanding());
      continue;
    }
    // Unlike the waiting state, the jump goes on in Idle, so this branch reaches standing without
    // a return to Play.
    ASSERT_TRUE(dynamic_cast<JumpOutFiniteState*>(player->CurrentState()));
    EXPECT_TRUE(player->anim->GetTrigger("JumpOut"));
    Frames(40);  // 0.67 s: still taking off (a start inside a wall may be pushed out a little)
    EXPECT_NEAR(flat(), glm::length(glm::vec2(c.from.x, c.from.z)), 0.1f);
    Frames(40);  // 1.33 s: landed at the start
    EXPECT_LT(flat(), 1e-3f);
    EXPECT_TRUE(dynamic_cast<JumpInFiniteState*>(player->CurrentState()));
    Frames(35);  // the landing takes 0.5 s, in Idle too
    EXPECT_TRUE(player->IsStanding());
  }
}

TEST_F(PlayerControllerTest, EndPosesFireTheirTriggersAndStay) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* trigger;
  };
  const std::vector<Case> cases = {
      {"victory", [this] { player->Victory(); }, "Victory"},
      {"eject", [this] { player->Eject(); }, "Eject"},
      {"scare", [this] { player->Scare(); }, "Scare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    Frames(40);
    // Starts each pose from a heading other than the one the reset leaves, facing away from
    // neither end of the z axis.
    player->transform().SetForward({1, 0, 0});
    c.act();
    EXPECT_TRUE(player->anim->GetTrigger(c.trigger));
    FiniteState* pose = player->CurrentState();
    Frames(60);
    // Checked after a full second: the same state object must still be current, so the pose does
    // not time out.
    EXPECT_EQ(player->CurrentState(), pose) << "no way back until the next reset";
  }
  // The victory turns to face the camera and then shows its group.
  EXPECT_FALSE(player->victoryGroup->activeSelf());
  ResetPlayerAtSpawn();
  Frames(40);
  player->Victory();
  // The group stays hidden at 20 frames (0.33 s) and must be visible by 35 (0.58 s), which places
  // its appearance after the turn.
  Frames(20);
  EXPECT_FALSE(player->victoryGroup->activeSelf());
  Frames(15);
  EXPECT_TRUE(player->victoryGroup->activeSelf());
  EXPECT_NEAR(player->transform().forward().z, -1.f, 1e-3f);
}

TEST_F(PlayerControllerTest, UsingAnItemStopsPlaysItsAnimationAndReturnsToStandingAfterItsLength) {
  // The player has to be moving first, or the check for a stop would prove nothing.
  Drag(ScreenCentre(), ScreenCentre() + glm::vec2(PlanePixels(2.f), 0.f), 3);
  player->UseItem();
  // Read before another frame runs, so the stop must happen on entering the state.
  EXPECT_EQ(glm::vec2(player->rigid->velocity().x, player->rigid->velocity().z), glm::vec2(0.f));
  EXPECT_TRUE(player->anim->GetTrigger("UseItem"));
  // The state still holds at 70 frames (1.17 s) and is over by 75 (1.25 s), so a change in the
  // animation's length breaks this test.
  Frames(70);
  EXPECT_EQ(player->CurrentState(), player->useItemState.get());
  Frames(5);
  EXPECT_TRUE(player->IsStanding());
  EXPECT_FALSE(player->anim->GetTrigger("UseItem"));
}

TEST_F(PlayerControllerTest, ThePreviewInTheShopPlaysTheAttackOnceWithoutAHit) {
  engine::GameObject& npc = MakeTarget(PlayerPosition() + glm::vec3(1, 0, 0));
  // An old target is set on purpose, to show that the preview clears it.
  player->target = npc.handle();
  AttackRecorder recorder(*world);
  GameStateManager::Shop();
  player->DoPreviewAttack(AttackData{AttackType::Bazooka, 1.f, 0.f, 1.f});
  EXPECT_TRUE(player->anim->GetTrigger("InteruptAttack"));
  EXPECT_FALSE(player->target) << "the preview aims at nobody";
  EXPECT_FALSE(Attacking()) << "the attack starts at the end of the frame";
  // The start is put off to the end of the frame, so one frame has to run before the attack can be
  // seen.
  Frames(1);
  ASSERT_TRUE(Attacking());
  EXPECT_TRUE(player->anim->GetTrigger("Attack"));
  // The attack type reaches the animator as a float; Bazooka must arrive as 4, and a reordering of
  // the types would change it.
  EXPECT_EQ(player->anim->GetFloat("AttackType"), 4.f);
  // Two seconds in the shop: the animation was triggered on entry, but the state's time stands
  // still, so the attack never reaches its hit.
  Frames(120);
  EXPECT_TRUE(Attacking()) << "states stand still outside Play";
  EXPECT_TRUE(recorder.hits.empty());
}

TEST_F(PlayerControllerTest, ThePlayerNeverWalksByItself) {
  // The call is part of the character's interface but throws for the player, who is moved by the
  // joystick, so code that handles characters in general must not send him to a point.
  EXPECT_THROW(player->GoToPoint(glm::vec3(1, 0, 1)), std::logic_error);
}

}  // namespace
